#include "scan/replacst.h"

namespace trawl {

ReplaceResult REPLACST(std::string& target, std::string_view search, std::string_view replacement) {
  ReplaceResult result;
  if (search.empty()) {
    result.emptySearch = true;
    return result;
  }
  if (search == replacement) return result;
  size_t position = target.find(search);
  if (position == std::string::npos) return result;
  std::string replaced;
  size_t copied = 0;
  while (position != std::string::npos) {
    replaced.append(target, copied, position - copied);
    replaced.append(replacement);
    copied = position + search.size();
    position = target.find(search, copied);
  }
  replaced.append(target, copied, std::string::npos);
  target = std::move(replaced);
  result.changed = true;
  return result;
}

}  // namespace trawl
