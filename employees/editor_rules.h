// The rules of the employee editor that do not need a window: the residency
// rule, the events of the document type, the citizenship and the settlement
// name, and the filling of the editor for a new and for an edited employee.
//
// The window keeps an EditorState (the values of its controls and the looks
// the rules decide) and applies it: a required box gets the system tooltip
// colour, an optional one white; the department code's label and box are
// shown or hidden. Every event function does what the window's event does
// when the control's value changes; the window calls it for the user's
// choices and for its own filling alike.
//
// Residency rule, on the current citizenship (ICODE; no choice counts as not
// 643) and document type (CVALUE; no choice counts as neither "Р" nor "Н"):
//   citizenship   document type   CITIZEN   department code   SNILS
//   not 643       not "Н"         "Н"       optional          optional
//   not 643       "Н"             "Р"       required          optional
//   643           any             "Р"       required          required
// The department code is shown exactly while the document type is "Р", so it
// is tested only for residents holding a document of type "Р".
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "employees/employee_values.h"
#include "framework/data/value.h"

namespace employees {

// Codes with a fixed meaning.
inline constexpr int kHomeCountry = 643;           // ICODE / CNTR_COD: the default citizenship
inline constexpr int kDefaultRegion = 66;          // RGN_ID / REG of a new employee
inline constexpr const char* kDocPassport = "Р";   // DOC_TYPE: default; the only one with a department code
inline constexpr const char* kDocResidence = "Н";  // DOC_TYPE: makes a foreign citizen a resident
inline constexpr const char* kResident = "Р";      // CITIZEN
inline constexpr const char* kNonResident = "Н";   // CITIZEN

// What the residency rule decides.
struct Residency {
  std::string citizen;  // kResident or kNonResident
  bool departmentCodeRequired = false;
  bool snilsRequired = false;

  bool operator==(const Residency&) const = default;
};

Residency ResidencyFor(std::optional<int> country, const std::optional<std::string>& docType);

// Whether the department code's label and box are shown for a document type.
bool DepartmentCodeShown(const std::optional<std::string>& docType);

// Whether the settlement-type lookup has the required look: exactly while the
// settlement name, without leading and trailing blanks, is not empty (the
// same test the validation makes).
bool SettlementTypeRequired(std::string_view place);

// The looks of the window that the rules set; the defaults are the window's
// looks at creation.
struct EditorLooks {
  bool snilsRequired = true;
  bool departmentCodeRequired = true;
  bool departmentCodeShown = true;
  bool settlementTypeRequired = false;

  bool operator==(const EditorLooks&) const = default;
};

struct EditorState {
  EmployeeValues values;  // values.citizen is what the residency box shows
  EditorLooks looks;
};

// The residency rule on state.values.country and state.values.docType: sets
// values.citizen and the required looks of the department code and SNILS.
void UpdateResidency(EditorState& state);

// The events. Each sets the control's value and, when it differs from the
// value before, does what the window does on that change:
//   document type: UpdateResidency, department code shown exactly for "Р",
//                  then the department code emptied;
//   citizenship:   UpdateResidency;
//   settlement name: the settlement type's required look.
void ChooseDocumentType(EditorState& state, const std::optional<std::string>& docType);
void ChooseCountry(EditorState& state, std::optional<int> country);
void SetPlace(EditorState& state, std::string place);

// The six dictionaries of the editor.
enum class Dictionary { Sex, DocType, Country, Region, PlaceType, StreetType };

// Whether a dictionary holds an entry with the key (an exact match): the
// window asks its dictionary tables. Keys: CVALUE texts for Sex, DocType,
// PlaceType and StreetType; ICODE for Country, RGN_ID for Region (integers).
using EntryExists = std::function<bool(Dictionary dictionary, const data::Value& key)>;

// The editor of a new employee after its filling: document type "Р",
// citizenship 643 and region 66 chosen when their dictionaries hold them (in
// this order, the events firing; the citizenship counts as not 643 while the
// document type is chosen), nothing else. With all three present the
// residency box shows "Р", the department code is shown and required, and
// SNILS is required.
EditorState NewEmployeeEditor(const EntryExists& exists);

// The editor of a stored employee after its filling, in the window's order
// (names; sex; birth date; place of birth; phone; SNILS; document type; series;
// number; department code; date of issue; issuer; citizenship; region;
// district; city; settlement name; settlement type; street; street type;
// house; building; flat; card type; account; Latin first and family name),
// the events firing on the way. A dictionary key that exists() does not find
// leaves its lookup empty. Since the document type is chosen before the
// department code is filled, its event does not lose the stored code; the
// residency letter is the rule's, not the stored CITIZEN.
// REQUIRES: stored as ReadEmployeeValues gives it.
EditorState EditEmployeeEditor(const EmployeeValues& stored, const EntryExists& exists);

}  // namespace employees
