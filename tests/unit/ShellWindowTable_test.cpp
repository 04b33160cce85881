#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "shell/WindowTable.h"

namespace torva {
namespace {

// A row copied for a new window and not wholly changed shows up here: two
// windows under one id or one name, or two buttons on one number or place.
TEST(WindowTable, EveryWindowAndEveryButtonStandsOnce) {
    std::set<WindowId> ids;
    std::set<std::string> names;
    std::set<int> numbers;
    std::set<std::pair<int, int>> places;
    for (const WindowRow& row : WindowTable()) {
        SCOPED_TRACE(row.objectName);
        EXPECT_TRUE(ids.insert(row.id).second);
        EXPECT_TRUE(names.insert(row.objectName).second);
        EXPECT_EQ(&RowOf(row.id), &row);
        if (!row.menuButton) continue;
        const MainMenuButton& button = *row.menuButton;
        EXPECT_TRUE(numbers.insert(button.number).second) << button.number;
        EXPECT_TRUE(places.insert({button.column, button.row}).second) << button.number;
        EXPECT_TRUE(button.column == 0 || button.column == 1) << button.number;
        EXPECT_TRUE(button.row >= 0 && button.row < 5) << button.number;
    }
    EXPECT_EQ(ids.size(), 17u);
    // Nine windows on the menu; Command10, the exit, takes the place left.
    EXPECT_EQ(numbers, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_FALSE(places.contains({1, 4}));
}

// torvactl lists the settings screen by screen in this order.
TEST(WindowTable, MainMenuWindowsComeByButtonNumber) {
    std::vector<int> numbers;
    for (const WindowRow& row : MainMenuWindows()) numbers.push_back(row.menuButton->number);
    EXPECT_EQ(numbers, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

}  // namespace
}  // namespace torva
