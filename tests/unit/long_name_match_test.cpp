/*
 * Checks matchLongName, which compares a whole long file name with a pattern of * and ?, first
 * against a table of rules and then on input that would make a simple backtracking matcher run
 * almost without end.
 */
#include "platform/long_name_match.h"

#include <gtest/gtest.h>

#include <string>

namespace trawl {
namespace {

struct MatchCase {
  const char* pattern;
  const char* name;
  bool matches;
};

TEST(MatchLongName, FollowsTheLongNameRules) {
  // Letter case does not count, and "*.*" also takes names without a dot, as "jquery.*" takes
  // "jquery". A '?' needs a character that is there. The pattern must use up the name, so "*.js"
  // refuses "app.jsx".
  for (const MatchCase& c : {
           MatchCase{"*.*", "Makefile", true},
           MatchCase{"*.*", "jquery.min.js", true},
           MatchCase{"*", "a.b.c", true},
           MatchCase{"*.js", "jquery.min.js", true},
           MatchCase{"*.JS", "jquery.min.js", true},
           MatchCase{"*.js", "app.jsx", false},
           MatchCase{"*.spec.ts", "app.spec.ts", true},
           MatchCase{"*.spec.ts", "app.ts", false},
           MatchCase{"*x*", "index.html", true},
           MatchCase{"*x*", "a.b", false},
           MatchCase{"jquery.*", "jquery", true},
           MatchCase{"jquery.*", "jquery.min.js", true},
           MatchCase{"jquery.*", "jquery-ui.js", false},
           MatchCase{"?.txt", "a.txt", true},
           MatchCase{"?.txt", ".txt", false},
           MatchCase{"a?c", "abc", true},
           MatchCase{"a?c", "ac", false},
           MatchCase{"*a*b*c", "xaybzc", true},
           MatchCase{"*a*b*c", "xaybz", false},
           MatchCase{"test-0002*", "TEST-0002-pre-receive-declined.sh", true},
           MatchCase{"readme", "README", true},
           MatchCase{"", "", true},
           MatchCase{"", "a", false},
       }) {
    EXPECT_EQ(matchLongName(c.pattern, c.name), c.matches) << c.pattern << " " << c.name;
  }
}

TEST(MatchLongName, EndsQuicklyOnPatternsThatBacktrack) {
  // Eight a's can be placed among 20000 in some 6 * 10^29 ways, and trying them all before giving
  // up on the b would never end. No time is measured: a slow matcher shows as a hanging test.
  const std::string name(20000, 'a');
  EXPECT_FALSE(matchLongName("*a*a*a*a*a*a*a*a*b", name));
  EXPECT_TRUE(matchLongName("*a*a*a*a*a*a*a*a*", name));
}

}  // namespace
}  // namespace trawl
