/*
 * Builds the new text in a second string in one forward pass, leaving target alone when nothing is
 * found.
 */
#include "scan/replacst.h"

namespace trawl {

void REPLACST(std::string& target, std::string_view search, std::string_view replacement) {
  if (search.empty() || search == replacement) return;
  size_t position = target.find(search);
  if (position == std::string::npos) return;
  std::string replaced;
  size_t copied = 0;
  while (position != std::string::npos) {
    replaced.append(target, copied, position - copied);
    replaced.append(replacement);
    // With "aa" replaced by "b" in "aaa", copied becomes 2, and the tail "a" gives "ba".
    copied = position + search.size();
    position = target.find(search, copied);
  }
  replaced.append(target, copied, std::string::npos);
  // Target is unchanged until here, so search and replacement may view into it.
  target = std::move(replaced);
}

}  // namespace trawl
