// What the play screen shows on its board: every picture it names is one the game makes, and the
// generator's clock stands on its own cell, one cell wide, over the tile.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>

#include "board/kobble.h"
#include "game_play_fixture.h"
#include "levels/auto_gen_controller.h"
#include "levels/clock_count_down.h"
#include "support/program_paths.h"

namespace play_test {
namespace {

namespace fs = std::filesystem;

// The names the picture tool writes into the build's asset folder, beside the game.
std::set<std::string> madePictures() {
    std::set<std::string> names;
    // A list that can't be opened reads as no lines, so the result is an empty set and not an
    // error; the callers must notice that themselves.
    std::ifstream in(fs::path(gameProgram()).parent_path() / "assets" / "pictures.txt");
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) names.insert(line);
    return names;
}

// Reads the whole file in one go. A missing file comes back as empty text.
std::string fileText(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Compares the pictures named by the loaded screen with a given list. Only nodes that exist at the
// call are seen, so a test must first step until the screen has created them.
class BoardPictures : public GamePlayFixture {
  protected:
    // Every picture a sprite or an image of the screen names, shown now or not.
    std::set<std::string> namedPictures() {
        std::set<std::string> out;
        // A std::function, because the lambda has to call itself for each child; it captures
        // itself by reference.
        std::function<void(const Node&)> walk = [&](const Node& n) {
            if (const Sprite* s = n.get<Sprite>(); s && !s->picture.empty()) out.insert(s->picture);
            if (const Image* i = n.get<Image>(); i && !i->picture.empty()) out.insert(i->picture);
            for (const Node* c : n.children()) walk(*c);
        };
        walk(engine.sceneRoot());
        return out;
    }
    // Returns the unknown names, each quoted, or an empty string when none is missing, so that a
    // failed comparison prints the names.
    std::string missingFrom(const std::set<std::string>& made) {
        std::string missing;
        // rfind with position 0 matches only at the start: names beginning with "builtin/" are
        // exempt from the list.
        for (const std::string& name : namedPictures())
            if (name.rfind("builtin/", 0) != 0 && !made.contains(name)) missing += " \"" + name + "\"";
        return missing;
    }
};

TEST_F(BoardPictures, EveryShippedLevelNamesOnlyPicturesTheGameMakes) {
    const std::set<std::string> made = madePictures();
    ASSERT_FALSE(made.empty()) << "no picture list beside the game";
    const fs::path root = fs::path(sourceTree()) / "assets" / "Level";
    struct Folder {
        const char* name;
        int mode, count;
    };
    int checked = 0, withClocks = 0;
    for (const Folder& f : {Folder{"Misson", 0, 75}, Folder{"Classic", 1, 150}, Folder{"Major", 2, 30}}) {
        for (int n = 1; n <= f.count; ++n) {
            SCOPED_TRACE(std::string(f.name) + " " + std::to_string(n));
            PlayModes::modePlay = static_cast<PlayMode>(f.mode);
            // The number goes into both fields and both stored keys whatever the mode, so none
            // keeps the previous round's level.
            PlayModes::levelCurrent = PlayModes::currentLevel = n;
            store.setInt("level_classic", n);
            store.setInt("level_major", n);
            const std::string path = std::string("Level/") + f.name + "/level" + std::to_string(n) + ".json";
            const std::string text = fileText(root / f.name / ("level" + std::to_string(n) + ".json"));
            // The shipped text goes into the in-memory resources under the same path form that
            // putLevel uses.
            levels.put(path, text);
            engine.scenes().load(kPlaySceneName);
            // The generators come with the end of the deal; the other pictures with its start.
            const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
            // Parsing without exceptions yields a non-object for broken text, which counts as
            // untimed. contains must come before the [] lookup, since a const json may not be
            // indexed by an absent key.
            const bool timed =
                parsed.is_object() && parsed.contains("auto_gen") && !parsed["auto_gen"].empty();
            if (timed)
                stepSeconds(1.6);
            else
                step(3);
            // Each load brings a new board, so map is bound again, and only after the steps that
            // let the new screen replace the old one.
            bindMap();
            ASSERT_NE(map, nullptr);
            ASSERT_FALSE(map->getListKobble(0).empty()) << "nothing dealt";
            EXPECT_EQ(missingFrom(made), "");
            ++checked;
            // Adds one per level, however many clocks it shows, because the names form a set.
            withClocks += namedPictures().contains("clock") ? 1 : 0;
        }
    }
    // 75 + 150 + 30 levels; a failed ASSERT in the loop ends the test before this count.
    EXPECT_EQ(checked, 255);
    EXPECT_EQ(withClocks, 66) << "the timed levels were not read";
}

TEST_F(BoardPictures, AClassicBoardUnderGuidanceDealsOnlyIdsWithPictures) {
    // 150 tiles while the classic guidance is still on: the deal must not run past the picture sets.
    const std::set<std::string> made = madePictures();
    PlayModes::modePlay = PlayMode::classic;
    store.setInt("str_tutorial_classic", 0);
    std::vector<Tile> none;
    nlohmann::json level = nlohmann::json::parse(levelJson(none));
    int cells = 0;
    // Rows 1 to 9 give 144 cells and row 10 the last six. Both loops test the limit, and the
    // outermost rows and columns stay empty.
    for (int r = 1; r <= 10 && cells < 150; ++r)
        for (int c = 1; c <= 16 && cells < 150; ++c, ++cells)
            level["list_map"][0]["shape"][r]["shape_row"][c] = 1;
    // Without the fixed list the file places no tile itself, so the ids come from the deal.
    level["list_map"][0].erase("kobble_fixed");
    putLevel("Classic", 1, level.dump());
    open();
    int tiles = 0;
    for (Kobble* k : map->getListKobble(0)) {
        ++tiles;
        for (int pack : {0, 1})
            EXPECT_TRUE(made.contains(Kobble::pictureNameFor(k->id, pack)))
                << Kobble::pictureNameFor(k->id, pack);
    }
    // Keeps the id checks above from passing on an empty or partial board.
    EXPECT_EQ(tiles, 150);
}

TEST_F(BoardPictures, TheGeneratorClockIsOneCellOnItsCellAboveTheTile) {
    nlohmann::json level = nlohmann::json::parse(
        levelJson({{1, 1, 0}, {1, 2, 0}, {4, 6, 1}, {4, 7, 1}, {7, 3, 2}, {7, 9, 2}}, 200.0f));
    level["auto_gen"] = {{{"type", 1}, {"time_gen_wait", 0.5}, {"time_gen", 10}}};
    putLevel("Misson", 1, level.dump());
    open();
    stepSeconds(3.0);
    // Must stop the test here, as the next line indexes the list.
    ASSERT_EQ(play->autoGen.listAutoGens.size(), 1u);
    const AutoGenController* gen = play->autoGen.listAutoGens[0];
    ASSERT_EQ(gen->state, STATE_RUNNING);
    ASSERT_TRUE(gen->pos);
    const Vec2 cell = *gen->pos;
    const ClockCountDown* clock = gen->clockCountDown;
    ASSERT_NE(clock, nullptr);
    const Node* face = clock->clock;
    ASSERT_NE(face, nullptr);

    // POS is local to the board root, which is scaled and moved, so the cell's centre and width
    // are both converted before they are compared with the clock's.
    const Vector3 centre = map->boardRoot->transformPoint(map->POS[cell.R][cell.C]);
    const float cellWidth = Map::CELL_WIDH * map->boardRoot->lossyScale().x;
    EXPECT_NEAR(face->position().x, centre.x, cellWidth * 0.05f);
    EXPECT_NEAR(face->position().y, centre.y, cellWidth * 0.05f);
    const float faceWidth = face->get<Image>()->size.x * face->lossyScale().x;
    EXPECT_NEAR(faceWidth, cellWidth, cellWidth * 0.05f) << "the clock is not one cell wide";

    // Above the tile it stands on, and its fill has run for the seconds since it started.
    const Kobble* tile = map->getKobbleClass(cell.R, cell.C);
    ASSERT_NE(tile, nullptr);
    const Sprite* tileSprite = tile->node().get<Sprite>();
    const Image& faceImage = *face->get<Image>();
    EXPECT_EQ(faceImage.sortingLayer, tileSprite->sortingLayer);
    // With the layers equal, the higher order is what puts the clock in front.
    EXPECT_GT(faceImage.sortingOrder, tileSprite->sortingOrder);
    const Image& fill = *clock->time->get<Image>();
    // Against a time_gen of 10, these bounds stand for one and five seconds; open() and the wait
    // above ran about 4.5 seconds in all.
    EXPECT_GT(fill.fillAmount, 0.1f);
    EXPECT_LT(fill.fillAmount, 0.5f);
}

}  // namespace
}  // namespace play_test
