/*
 * Checks the text handling behind choosing an update file, with plain strings as input, the mount
 * table included. FilterPattern cleans a typed pattern and MatchesPattern tests a file name
 * against one. DriveRoots draws a list of roots from a mount table, and DriveOfPath picks the root
 * in such a list that a path belongs to.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "update/DriveRoots.h"
#include "update/FilePattern.h"

namespace torva {
namespace {

TEST(FilePattern, FilterRemovesTheNineCharactersAndMovesTheCaretOneBack) {
    struct Case {
        std::string typed;
        int caret;
        std::string text;
        int newCaret;
        bool changed;
    };
    // The caret must stay inside the filtered text: in the paste it goes from 19 to 10, the length
    // left once nine of 19 characters are gone, and a caret already at 0 stays there.
    const Case cases[] = {
        {"*.BIN", 5, "*.BIN", 5, false},
        {"*.B:IN", 4, "*.BIN", 3, true},  // a colon typed after "*.B"
        {":*.BIN", 1, "*.BIN", 0, true},
        {"a\\b/c:d,e;f\"g<h>i|j", 19, "abcdefghij", 10, true},  // a paste of all nine: caret at the end
        {"*?.x", 4, "*?.x", 4, false},                          // wildcards and the full stop stay
        {"|", 0, "", 0, true},
        {"ａ:b", 2, "ａb", 1, true},  // the caret counts characters, not bytes
    };
    for (const Case& c : cases) {
        const FilteredPattern result = FilterPattern(c.typed, c.caret);
        EXPECT_EQ(result.text, c.text) << c.typed;
        EXPECT_EQ(result.caret, c.newCaret) << c.typed;
        EXPECT_EQ(result.changed, c.changed) << c.typed;
    }
}

TEST(FilePattern, MatchIgnoresLetterCaseAndKnowsBothWildcards) {
    struct Case {
        const char* name;
        const char* pattern;
        bool matches;
    };
    const Case cases[] = {
        {"update.bin", "*.BIN", true},
        {"UPDATE.BIN", "*.bin", true},
        {"update.bin.txt", "*.BIN", false},
        {"updatebin", "*.BIN", false},
        {"v120.bin", "v???.bin", true},
        {"v12.bin", "v???.bin", false},
        {"a.b.c", "*.*", true},
        {"README", "*.*", true},  // "name.*" also takes a name without a dot
        {"abc", "", true},
        {"aaaaaaaaaaaaaaaaaaaaaaaaaaaaab", "*a*a*a*a*a*a*a*c", false},
    };
    for (const Case& c : cases) EXPECT_EQ(MatchesPattern(c.name, c.pattern), c.matches) << c.name << " " << c.pattern;
}

TEST(DriveRoots, RootHomeAndRemovableVolumesOnce) {
    // The table writes a space as the octal escape \040, which must come back decoded.
    const std::string mounts =
        "/dev/sda1 / ext4 rw 0 0\n"
        "proc /proc proc rw 0 0\n"
        "/dev/sdb1 /media/user/USB\\040STICK vfat rw 0 0\n"
        "/dev/sdc1 /mnt/backup ext4 rw 0 0\n"
        "tmpfs /run/user/1000 tmpfs rw 0 0\n"
        "/dev/sdd1 /run/media/user/CARD vfat rw 0 0\n"
        "/dev/sdb1 /media/user/USB\\040STICK vfat rw 0 0\n";
    EXPECT_EQ(DriveRoots(mounts, "/home/user/"), (std::vector<std::string>{"/", "/home/user", "/media/user/USB STICK",
                                                                           "/mnt/backup", "/run/media/user/CARD"}));
    // The root is listed even without a mount table, and an empty home adds no entry.
    EXPECT_EQ(DriveRoots("", ""), (std::vector<std::string>{"/"}));
}

TEST(DriveRoots, APathLiesOnTheLongestRootThatHoldsIt) {
    const std::vector<std::string> roots{"/", "/home/user", "/media/usb"};
    EXPECT_EQ(DriveOfPath("/home/user/fw", roots), "/home/user");
    EXPECT_EQ(DriveOfPath("/home/user", roots), "/home/user");
    // The text /home/user is a prefix here, but it does not end at a path separator.
    EXPECT_EQ(DriveOfPath("/home/username", roots), "/");
    EXPECT_EQ(DriveOfPath("/media/usb/a/b", roots), "/media/usb");
    EXPECT_EQ(DriveOfPath("/etc", roots), "/");
}

}  // namespace
}  // namespace torva
