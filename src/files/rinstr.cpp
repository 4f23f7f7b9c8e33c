/*
 * Shifts the zero-based result of rfind by one, which leaves 0 free to mean no match.
 */
#include "files/rinstr.h"

namespace trawl {

int RINSTR(std::string_view text, std::string_view find) {
  if (text.empty()) return 0;
  const size_t found = text.rfind(find);
  return found == std::string_view::npos ? 0 : static_cast<int>(found) + 1;
}

}  // namespace trawl
