#pragma once

#include <string>

#include "search/search_item.h"

namespace trawl {

// Records of a compiled expression, built by hand.
inline SearchItem stringItem(std::string text, int pos = 0, int pos2 = 0) {
  SearchItem item;
  item.text = std::move(text);
  item.Len = static_cast<int>(item.text.size());
  item.Pos = pos;
  item.Pos2 = pos2;
  return item;
}

inline SearchItem operatorItem(int cond, int op1, int op2 = 0) {
  SearchItem item;
  item.Cond = cond;
  item.Op1 = op1;
  item.Op2 = op2;
  return item;
}

}  // namespace trawl
