#pragma once

#include <array>
#include <string>
#include <string_view>

namespace trawl {

// A name or pattern as the directory search compares it: 8 positions for the
// name part and 3 for the extension, padded with blanks.
using NameForm = std::array<char, 11>;

// The form of a DOS name found in a directory; "." and ".." keep their dots
// in the name part.
NameForm nameForm(std::string_view dosName);

// The form of a search pattern: upper-cased, each part cut to its width, a
// '*' filling the rest of its part with '?' (what follows it in that part is
// ignored). "." and ".." stand for those entries.
NameForm patternForm(std::string_view pattern);

// '?' matches any character, a pad blank included; every other character
// must be equal.
bool formMatches(const NameForm& pattern, const NameForm& name);

bool hasWildcard(const NameForm& pattern);

// The DOS name a pattern without wildcards stands for.
std::string nameOfForm(const NameForm& form);

// Whether a search with this attribute mask returns an entry: ordinary
// entries always, hidden, system and directory entries only when their bit
// is in the mask.
bool maskAdmits(int mask, int attribute);

}  // namespace trawl
