#include <gtest/gtest.h>

#include "../platform/TestEngine.h"
#include "app/Game.h"
#include "platform/Engine.h"
#include "platform/Prefab.h"

using namespace engine;

namespace {

// A heap's units are made as it is loaded, so a level shared by another player must not be able
// to ask for more than the game can hold.
TEST(HeapLimit, AHeapOfMoreUnitsThanTheGameHoldsIsOneErrorAndMakesNothing) {
    enginetest::TempDir dir;
    Engine engine{enginetest::headlessConfig(dir.path, BRASQUEL_TEST_DIR "/../assets")};
    app::registerGame(engine, nullptr);
    struct Case {
        int units;
        bool loads;
    };
    for (Case c : {Case{500, true}, Case{501, false}, Case{-1, false}, Case{2000000000, false}}) {
        std::vector<PrefabError> errors;
        nlohmann::json heap = {{"name", "Heap"},
                               {"components", {{{"type", "SpawnObject"}, {"_spawnType", "WATER"},
                                                {"totalGems", c.units}, {"gInstantiate", "WaterUnit"}}}}};
        InstantiateOptions options;
        options.logErrors = false;
        GameObject* made = Instantiate(engine, Prefab(heap, "prefabs/Heap.json"), options, &errors);
        EXPECT_EQ(made != nullptr, c.loads) << c.units;
        if (made) {
            EXPECT_EQ(made->children().size(), 500u);
            engine.Destroy(*made);
            engine.Frame();
        } else {
            ASSERT_EQ(errors.size(), 1u) << c.units;
            EXPECT_EQ(errors[0].object, "Heap");
            EXPECT_EQ(errors[0].property, "SpawnObject.totalGems");
            EXPECT_TRUE(engine.objects().empty()) << c.units;
        }
    }
}

}  // namespace
