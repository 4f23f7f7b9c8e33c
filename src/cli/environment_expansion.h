#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace trawl {

// Looks up an environment variable by its upper-cased name; empty when unset.
using EnvironmentLookup = std::function<std::string(std::string_view)>;

// Replaces %NAME% references by the values of the variables they name,
// scanning on from where each replaced reference began, so references in an
// inserted value are expanded in turn. A reference to an unset or empty
// variable, or text between percent signs that cannot be a name, stays as
// typed. Expansion stops after 100 replacements, and before a replacement
// that would make the text longer than 32767 characters, so that a value that
// refers to itself cannot expand without end.
std::string expandEnvironmentReferences(std::string text, const EnvironmentLookup& lookup);

}  // namespace trawl
