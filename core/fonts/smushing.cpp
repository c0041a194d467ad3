/*
 * Decides whether two characters that meet in one cell can be merged, and into what. Small helper
 * rules take the pair and answer with the joined character or nothing. smushHorizontal and
 * smushVertical try them in a fixed order, skip those whose flag in FittingRules is off, and
 * return the first answer. Both directions share the underscore and hierarchy helpers but read
 * their own flags, hRules and vRules.
 */
#include "core/fonts/smushing.h"

#include <string_view>

namespace quillon::fonts {

namespace {

// The characters an underscore joins with.
bool joinsUnderscore(char32_t c) {
  switch (c) {
    case U'|':
    case U'/':
    case U'\\':
    case U'[':
    case U']':
    case U'{':
    case U'}':
    case U'(':
    case U')':
    case U'<':
    case U'>':
      return true;
    default:
      return false;
  }
}

// Hierarchy classes, lowest first: | then /\ then [] then {} then () then <>.
int hierarchyClass(char32_t c) {
  switch (c) {
    case U'|':
      return 1;
    case U'/':
    case U'\\':
      return 2;
    case U'[':
    case U']':
      return 3;
    case U'{':
    case U'}':
      return 4;
    case U'(':
    case U')':
      return 5;
    case U'<':
    case U'>':
      return 6;
    // Zero marks a character outside the hierarchy; hierarchyRule refuses the pair if either side
    // has it.
    default:
      return 0;
  }
}

std::optional<char32_t> underscoreRule(char32_t a, char32_t b) {
  if (a == U'_' && joinsUnderscore(b)) {
    return b;
  }
  if (b == U'_' && joinsUnderscore(a)) {
    return a;
  }
  return std::nullopt;
}

std::optional<char32_t> hierarchyRule(char32_t a, char32_t b) {
  const int ca = hierarchyClass(a);
  const int cb = hierarchyClass(b);
  // Characters of equal class do not join here: "/" and "\" are both 2, so that pair is left to
  // bigXRule.
  if (ca == 0 || cb == 0 || ca == cb) {
    return std::nullopt;
  }
  // The higher class wins from either side: "|" (1) and ">" (6) give ">" in both orders.
  return ca > cb ? a : b;
}

std::optional<char32_t> oppositePairRule(char32_t a, char32_t b) {
  const bool pair = (a == U'[' && b == U']') || (a == U']' && b == U'[') ||
                    (a == U'{' && b == U'}') || (a == U'}' && b == U'{') ||
                    (a == U'(' && b == U')') || (a == U')' && b == U'(');
  return pair ? std::optional<char32_t>(U'|') : std::nullopt;
}

// Order matters: "><" gives "X", but "<>" matches no branch and gives nothing.
std::optional<char32_t> bigXRule(char32_t a, char32_t b) {
  if (a == U'/' && b == U'\\') {
    return U'|';
  }
  if (a == U'\\' && b == U'/') {
    return U'Y';
  }
  if (a == U'>' && b == U'<') {
    return U'X';
  }
  return std::nullopt;
}

bool isHorizontalLinePair(char32_t a, char32_t b) {
  return (a == U'-' && b == U'_') || (a == U'_' && b == U'-');
}

}  // namespace

std::optional<char32_t> smushHorizontal(char32_t a,
                                        char32_t b,
                                        char32_t hardBlank,
                                        const FittingRules& rules) {
  // Two equal hard blanks are held back here, so that they join only when hRules[5] is on.
  if (rules.hRules[0] && a == b && a != hardBlank) {
    return a;
  }
  if (rules.hRules[1]) {
    if (auto c = underscoreRule(a, b)) {
      return c;
    }
  }
  if (rules.hRules[2]) {
    if (auto c = hierarchyRule(a, b)) {
      return c;
    }
  }
  if (rules.hRules[3]) {
    if (auto c = oppositePairRule(a, b)) {
      return c;
    }
  }
  if (rules.hRules[4]) {
    if (auto c = bigXRule(a, b)) {
      return c;
    }
  }
  if (rules.hRules[5] && a == hardBlank && b == hardBlank) {
    return hardBlank;
  }
  return std::nullopt;
}

bool horizontalJoinMakes(char32_t c) {
  return c == U'|' || c == U'Y' || c == U'X';
}

// vRules[4] is not consulted: with that flag alone, "|" over "|" gives false here, although
// smushVertical merges the two.
bool vertRuleJoins(char32_t upper, char32_t lower, const FittingRules& rules) {
  return (rules.vRules[0] && upper == lower) || (rules.vRules[1] && underscoreRule(upper, lower)) ||
         (rules.vRules[2] && hierarchyRule(upper, lower)) ||
         (rules.vRules[3] && isHorizontalLinePair(upper, lower));
}

std::optional<char32_t> smushVertical(char32_t upper, char32_t lower, const FittingRules& rules) {
  if (rules.vRules[4] && upper == U'|' && lower == U'|') {
    return U'|';
  }
  if (rules.vRules[0] && upper == lower) {
    return upper;
  }
  if (rules.vRules[1]) {
    if (auto c = underscoreRule(upper, lower)) {
      return c;
    }
  }
  if (rules.vRules[2]) {
    if (auto c = hierarchyRule(upper, lower)) {
      return c;
    }
  }
  // The two lines sit at different heights, so the merged cell shows both as "=".
  if (rules.vRules[3] && isHorizontalLinePair(upper, lower)) {
    return U'=';
  }
  return std::nullopt;
}

}  // namespace quillon::fonts
