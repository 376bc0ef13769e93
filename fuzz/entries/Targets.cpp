/*
 * Pairs each target name with its entry function in one table, built on the first call and
 * returned by reference for the rest of the run.
 */
#include "FuzzEntries.h"

namespace fuzzing {

const std::vector<Target>& targets() {
    static const std::vector<Target> all = {{"level_map", loadLevelMap},
                                            {"template", copyTemplate},
                                            {"settings_store", openSettingsStore},
                                            {"script", parseScript},
                                            {"data_store", readDataStore},
                                            {"placement_plan", readPlacementPlan}};
    return all;
}

}  // namespace fuzzing
