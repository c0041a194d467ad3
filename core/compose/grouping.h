// Grouping a library table by category for display: groups in the order their categories first
// occur, entries in table order within each group.
#pragma once

#include <algorithm>
#include <span>
#include <string_view>
#include <vector>

#include "core/compose/decorations.h"
#include "core/compose/templates.h"

namespace quillon::compose {

template <typename Entry>
struct CategoryGroup {
  std::string_view category;
  std::vector<const Entry*> entries;
};

template <typename Entry>
std::vector<CategoryGroup<Entry>> groupByCategory(std::span<const Entry> table) {
  std::vector<CategoryGroup<Entry>> groups;
  for (const Entry& entry : table) {
    auto group = std::find_if(groups.begin(), groups.end(),
                              [&entry](const auto& g) { return g.category == entry.category; });
    if (group == groups.end()) {
      group = groups.insert(groups.end(), CategoryGroup<Entry>{entry.category, {}});
    }
    group->entries.push_back(&entry);
  }
  return groups;
}

// "BBS", "Scene", "Retro".
inline std::vector<CategoryGroup<CompositionTemplate>> templateGroups() {
  return groupByCategory<CompositionTemplate>(CompositionTemplates);
}
// "line", "pattern", "block", "ornate".
inline std::vector<CategoryGroup<SeparatorPattern>> separatorGroups() {
  return groupByCategory<SeparatorPattern>(SeparatorPatterns);
}
// "scene", "symbol", "decorative".
inline std::vector<CategoryGroup<Motif>> motifGroups() {
  return groupByCategory<Motif>(Motifs);
}

}  // namespace quillon::compose
