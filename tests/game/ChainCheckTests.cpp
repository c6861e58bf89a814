// Data that would put the game into a wrong state is refused as the game starts, in one short
// error naming the file: a records' index out of the chain's order, two level records with one key suffix, an item carrying another item's
// found flag, a reward amount out of range, names and suffixes beyond their bound.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

#include "core/MapChain.h"
#include "core/Managers/LevelDatasBase.h"
#include "game/ContentCheckChain.h"
#include "game/StartGame.h"
#include "platform/engine/TypeRegistry.h"
#include "tests/core/StartupFixture.h"

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

Json Read(const fs::path& p) {
    std::ifstream in(p);
    return Json::parse(in);
}
void Write(const fs::path& p, const Json& j) { std::ofstream(p) << j.dump(1); }

// The fields of the first item of a scene file (a copy of the item template), and its name.
Json& FirstItem(Json& scene, std::string** name) {
    for (auto& area : scene["objects"])
        if (area.value("name", "") == "Areas")
            for (auto& part : area["children"])
                for (auto& entry : part["children"])
                    if (entry.contains("fields") && entry["fields"].contains("TapAndCollectItems")) {
                        *name = entry["name"].get_ptr<std::string*>();
                        return entry["fields"]["TapAndCollectItems"];
                    }
    throw std::runtime_error("no item");
}

struct BadData {
    const char* name;
    const char* file;   // from the data folder
    const char* object; // what the error names in the file
    std::function<void(const fs::path&)> spoil;
    const char* says;
};

void PrintTo(const BadData& c, std::ostream* os) { *os << c.name; }

void SetRecord(const fs::path& data, const char* record, const char* field, const Json& value) {
    fs::path p = data / "LevelDatas" / (std::string(record) + ".json");
    Json j = Read(p);
    j[field] = value;
    Write(p, j);
}

// The records' index with its order changed by `edit`.
void EditIndexOrder(const fs::path& data, const std::function<void(Json& order)>& edit) {
    fs::path p = data / "LevelDatas" / "index.json";
    Json j = Read(p);
    edit(j["order"]);
    Write(p, j);
}

void SetFirstReward(const fs::path& data, int amount) {
    fs::path p = data / "DailyRewards" / "DailyRewardDataBase.json";
    Json j = Read(p);
    j["rewards"][0]["Amount"] = amount;
    Write(p, j);
}

// The first item of scene 2 takes the found flag (name and unique id) of the first of scene 1.
void CopyWorldsItemIntoVillage(const fs::path& data) {
    Json worlds = Read(data / "scenes" / "scene1.json");
    Json village = Read(data / "scenes" / "scene2.json");
    std::string *worldsName = nullptr, *villageName = nullptr;
    std::string id = FirstItem(worlds, &worldsName)["uniqueID"];
    FirstItem(village, &villageName)["uniqueID"] = id;
    *villageName = *worldsName;
    Write(data / "scenes" / "scene2.json", village);
}

// The same through a copy that keeps its template's name: the worlds item is named like the
// item template, the village copy gives no name of its own.
void NamelessCopyOfWorldsItem(const fs::path& data) {
    Json worlds = Read(data / "scenes" / "scene1.json");
    Json village = Read(data / "scenes" / "scene2.json");
    std::string *worldsName = nullptr, *villageName = nullptr;
    std::string id = FirstItem(worlds, &worldsName)["uniqueID"];
    *worldsName = "HiddenItem";
    FirstItem(village, &villageName)["uniqueID"] = id;
    for (auto& area : village["objects"])
        if (area.value("name", "") == "Areas")
            for (auto& part : area["children"])
                for (auto& entry : part["children"])
                    if (entry.contains("name") && entry["name"].get_ptr<std::string*>() == villageName) {
                        entry.erase("name");
                        Write(data / "scenes" / "scene1.json", worlds);
                        Write(data / "scenes" / "scene2.json", village);
                        return;
                    }
}

// A hard scene's item set, a template of full items, takes the found flag of the first item of
// scene 1.
void CopyWorldsItemIntoTheHardSet(const fs::path& data) {
    Json worlds = Read(data / "scenes" / "scene1.json");
    Json hard = Read(data / "scenes" / "scene5.json");
    std::string* worldsName = nullptr;
    std::string id = FirstItem(worlds, &worldsName)["uniqueID"];
    for (auto& root : hard["templates"])
        if (root.value("name", "") == "HardItems")
            for (auto& item : root["children"])
                for (auto& component : item["components"])
                    if (component.value("type", "") == "TapAndCollectItems") {
                        component["fields"]["uniqueID"] = id;
                        item["name"] = *worldsName;
                        Write(data / "scenes" / "scene5.json", hard);
                        return;
                    }
    throw std::runtime_error("no hard item");
}

void LongItemName(const fs::path& data) {
    Json village = Read(data / "scenes" / "scene2.json");
    std::string* name = nullptr;
    FirstItem(village, &name);
    *name = std::string(1000, 'x');
    Write(data / "scenes" / "scene2.json", village);
}

class ChainCheck : public startup_testing::GameTest, public testing::WithParamInterface<BadData> {
protected:
    ChainCheck() : data(fs::temp_directory_path() / ("chain-check-" + std::to_string(::getpid()))) {
        fs::remove_all(data);
        fs::copy(testing_support::ShippedDataDir(), data, fs::copy_options::recursive);
    }
    ~ChainCheck() override { fs::remove_all(data); }
    fs::path data;
};

TEST_P(ChainCheck, TheStartRefusesItNamingTheFile) {
    const BadData& c = GetParam();
    c.spoil(data);
    try {
        game::StartGame(e, svc, data);
        ADD_FAILURE() << "accepted";
    } catch (const engine::SceneFileError& err) {
        EXPECT_EQ(err.file(), (data / c.file).string());
        EXPECT_EQ(err.object(), c.object);
        EXPECT_NE(std::string(err.what()).find(c.says), std::string::npos) << err.what();
        EXPECT_LT(std::string(err.what()).size(), 400u) << "the bad value is not quoted whole";
    }
}

// The start expects one level record per row of the chain table, and says so when the folder
// holds another number, before the chain's check refuses the record that has no map.
TEST_F(ChainCheck, ARecordBeyondTheChainTablesRowsIsCountedAgainstThem) {
    fs::copy_file(data / "LevelDatas" / "Worlds.json", data / "LevelDatas" / "Extra.json");
    SetRecord(data, "Extra", "prefNameForItems", "Extra");
    EditIndexOrder(data, [](Json& o) { o.push_back("Extra"); });
    EXPECT_THROW(game::StartGame(e, svc, data), engine::SceneFileError);
    std::vector<std::string> errors;
    for (const auto& line : engine::Log::Captured())
        if (line.level == engine::LogLevel::Error) errors.push_back(line.text);
    std::string expected = "expected " + std::to_string(game::chain::kCount) + " level records in \"LevelDatas\", found " +
                           std::to_string(game::chain::kCount + 1);
    EXPECT_NE(std::find(errors.begin(), errors.end(), expected), errors.end()) << testing::PrintToString(errors);
}

INSTANTIATE_TEST_SUITE_P(
    Data, ChainCheck,
    testing::Values(
        BadData{"TwoRecordsWithOneSuffix", "LevelDatas/Village.json", "asset Village",
                [](const fs::path& d) { SetRecord(d, "Village", "prefNameForItems", "Worlds"); },
                "the key suffix \"Worlds\" is also the suffix of the record \"Worlds\""},
        BadData{"TwoRecordsSwappedInTheIndex", "LevelDatas/index.json", "",
                [](const fs::path& d) { EditIndexOrder(d, [](Json& o) { std::swap(o[1], o[2]); }); },
                "the record here is \"City\", the map \"VILLAGE\" of this place in the chain reads \"Village\""},
        BadData{"AnIndexWithoutTheLastMapsRecord", "LevelDatas/index.json", "",
                [](const fs::path& d) { EditIndexOrder(d, [](Json& o) { o.erase(o.size() - 1); }); },
                "the index lists 11 records; the map \"APOCALYPSE HARD\" reads its record \"ApocalypseHard\""},
        BadData{"ARecordPastTheChain", "LevelDatas/index.json", "",
                [](const fs::path& d) {
                    fs::copy_file(d / "LevelDatas" / "Worlds.json", d / "LevelDatas" / "Extra.json");
                    SetRecord(d, "Extra", "prefNameForItems", "Extra");
                    EditIndexOrder(d, [](Json& o) { o.push_back("Extra"); });
                },
                "the record \"Extra\" belongs to no map of the chain"},
        BadData{"ARecordForAnotherScene", "LevelDatas/CityHard.json", "asset CityHard",
                [](const fs::path& d) { SetRecord(d, "CityHard", "levelType", "VILLAGEHARD"); },
                "the record is for scene 6, its map \"CITY HARD\" is played on scene 5"},
        BadData{"AMegabyteSuffix", "LevelDatas/City.json", "asset City",
                [](const fs::path& d) { SetRecord(d, "City", "prefNameForItems", std::string(1 << 20, 'C')); },
                "prefNameForItems is 1048576 characters long, at most 32"},
        BadData{"ASuffixOneBeyondItsBound", "LevelDatas/City.json", "asset City",
                [](const fs::path& d) { SetRecord(d, "City", "prefNameForItems", std::string(33, 'C')); },
                "at most 32"},
        BadData{"ANegativeReward", "DailyRewards/DailyRewardDataBase.json", "asset DailyRewardDataBase",
                [](const fs::path& d) { SetFirstReward(d, -1000000); }, "the amount -1000000 is not from 1 to 1000"},
        BadData{"ARewardAtTheIntLimit", "DailyRewards/DailyRewardDataBase.json", "asset DailyRewardDataBase",
                [](const fs::path& d) { SetFirstReward(d, 2147483647); }, "the amount 2147483647 is not from 1 to 1000"},
        BadData{"ARewardOfNothing", "DailyRewards/DailyRewardDataBase.json", "asset DailyRewardDataBase",
                [](const fs::path& d) { SetFirstReward(d, 0); }, "the amount 0 is not"},
        BadData{"AnItemWithAnotherMapsFoundFlag", "scenes/scene2.json", "", &CopyWorldsItemIntoVillage,
                "is also the found flag of an item of"},
        BadData{"ANamelessCopyWithAnotherMapsFoundFlag", "scenes/scene2.json", "", &NamelessCopyOfWorldsItem,
                "is also the found flag of an item of"},
        BadData{"AHardSetItemWithAnotherMapsFoundFlag", "scenes/scene5.json", "", &CopyWorldsItemIntoTheHardSet,
                "is also the found flag of an item of"},
        BadData{"AnOverlongItemName", "scenes/scene2.json", "", &LongItemName,
                "an item's name is 1000 characters long, at most 64"}),
    [](const testing::TestParamInfo<BadData>& info) { return std::string(info.param.name); });

class ChainCheckBounds : public ChainCheck {};

// Right at the bounds the data is taken.
TEST_F(ChainCheckBounds, ASuffixOfThirtyTwoAndRewardsOfOneAndAThousandAreTaken) {
    SetFirstReward(data, 1);
    fs::path p = data / "DailyRewards" / "DailyRewardDataBase.json";
    Json j = Read(p);
    j["rewards"][1]["Amount"] = game::kMaxRewardAmount;
    Write(p, j);
    SetRecord(data, "City", "prefNameForItems", std::string(game::kMaxSuffixLength, 'C'));
    EXPECT_NO_THROW(game::StartGame(e, svc, data));
}

} // namespace
