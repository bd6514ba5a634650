// The shape every payroll-card document shares, read as a stream:
//
//   <СчетаПК attributes…>            the root (any namespace or none)
//     <Body>                         one element: the document kind
//       <Сотрудник Нпп="1"> … </Сотрудник>
//       …
//     </Body>
//     trailing elements              КодВидаДохода, КонтрольныеСуммы, …
//   </СчетаПК>
//
// An element's values are kept flat: a child's text under its name, a
// grandchild's under "child/grandchild", an attribute under "element@name"
// ("@name" for the element's own). Only the current employee is held.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "exchange/xml/xml_input.h"

namespace exchange::xml {

using Values = std::map<std::string, std::string, std::less<>>;  // flat path → text (UTF-8)

struct EmployeeElement {
  Values values;
  long long line = 0;  // where the element begins in the file
};

class WagesDocument {
 public:
  // Reads up to the body's first child. Throws ExchangeError when the file
  // cannot be read, is no XML, its root is not СчетаПК or it has no body.
  explicit WagesDocument(const std::filesystem::path& file);

  const Values& Root() const { return root_; }  // the root's attributes
  const std::string& Body() const { return body_; }

  // The body's next Сотрудник; nullopt after the last (other children of
  // the body are kept with the trailer's values).
  std::optional<EmployeeElement> NextEmployee();

  // REQUIRES: NextEmployee gave nullopt. Reads to the end of the document
  // and gives the values after the body (and the body's other children).
  const Values& Trailer();

  XmlInput& Input() { return input_; }

 private:
  // Reads the current element's children into values under prefix.
  void ReadChildren(Values& values, const std::string& prefix, int depth);

  XmlInput input_;
  Values root_;
  std::string body_;
  Values trailer_;
  bool bodyEnded_ = false;
};

// The value at path, or "".
std::string ValueOf(const Values& values, std::string_view path);

}  // namespace exchange::xml
