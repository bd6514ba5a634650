/*
 * Builds the two function registries once, on first use, from the lists that the Add functions
 * fill, and looks functions up in them by binary search on the name.
 */
#include "engine/dbf_func.h"

#include <algorithm>

TdbUDFRegistry::TdbUDFRegistry(std::vector<TdbUDF> functions) : functions_(std::move(functions)) {
  // Find relies on this order, so the lists may be appended in whatever order.
  std::sort(functions_.begin(), functions_.end(),
            [](const TdbUDF& a, const TdbUDF& b) { return std::string_view(a.Name()) < b.Name(); });
}

const TdbUDF* TdbUDFRegistry::Find(std::string_view upperName) const {
  const auto it = std::lower_bound(
      functions_.begin(), functions_.end(), upperName,
      [](const TdbUDF& f, std::string_view name) { return std::string_view(f.Name()) < name; });
  // lower_bound gives the first name not below the wanted one, which may be a different name or
  // the end.
  return it != functions_.end() && it->Name() == upperName ? &*it : nullptr;
}

const TdbUDFRegistry& GlobalFunctions() {
  static const TdbUDFRegistry registry = [] {
    std::vector<TdbUDF> all;
    AddTextFunctions(all);
    AddMathFunctions(all);
    AddDateFunctions(all);
    AddValueFunctions(all);
    return TdbUDFRegistry(std::move(all));
  }();
  return registry;
}

const TdbUDFRegistry& TableFunctions() {
  static const TdbUDFRegistry registry = [] {
    std::vector<TdbUDF> all;
    AddTableFunctions(all);
    return TdbUDFRegistry(std::move(all));
  }();
  return registry;
}
