// The conversions of a printf-style text, so that a translation can be checked against its English.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"

namespace i18n {

// The argument each conversion of `text` takes, in order: "int", "unsigned",
// "char", "double", "string", "pointer", each after its length modifier ("l" "int");
// a `*` width or precision takes an "int" of its own, "%%" takes none. The
// reason for a directive printf has no meaning for, for a positional one
// ("%1$d") and for %n, which writes through its argument and is never taken.
base::Result<std::vector<std::string>> printf_arguments(std::string_view text);

// Whether `translation` takes the same arguments as `english`, in the same
// order; the reason, naming both, when it does not.
base::Result<> same_printf_arguments(std::string_view english, std::string_view translation);

}  // namespace i18n
