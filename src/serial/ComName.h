#pragma once

#include <string>

namespace torva {

// The highest n of a port name COM<n>: five digits, more than any system
// hands out, so a long number in a listing cannot break it.
constexpr int kHighestComNumber = 99999;

// Whether "com3" reads as COM3: what a user types is read either way; a
// name from the system or the working folder only as it stands.
enum class LetterCase { Exact, Ignored };

// What a name is as "COM" followed by a number.
enum class ComNameForm {
    NotCom,        // anything else: COMX, /dev/ttyS0, COM-1
    NoPortNumber,  // COM and digits alone, but no port's: COM0, COM012, COM100000
    Port,          // COM1 to COM99999
};

struct ComNameReading {
    ComNameForm form = ComNameForm::NotCom;
    int number = 0;  // with ComNameForm::Port
};

// "COM12" for 12.
std::string ComName(int number);

// The one reading of "COM<n>".
ComNameReading ReadComName(const std::string& name, LetterCase letterCase);

// The n of a port name COM<n>: 12 for "COM12"; 0 for anything else.
int ComNumberOf(const std::string& name, LetterCase letterCase);

}  // namespace torva
