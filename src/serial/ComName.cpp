/*
 * Builds and reads port names of the form COM<n>. ReadComName does the sorting into forms, and
 * ComNumberOf reduces its result to a number, with 0 for whatever is no port.
 */
#include "serial/ComName.h"

#include <cctype>

namespace torva {

namespace {

bool StartsWithCom(const std::string& name, LetterCase letterCase) {
    if (name.size() < 3) return false;
    if (letterCase == LetterCase::Exact) return name.compare(0, 3, "COM") == 0;
    // toupper is undefined for negative values, which a plain char above 127 can have; hence the
    // cast.
    const auto upper = [](char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); };
    return upper(name[0]) == 'C' && upper(name[1]) == 'O' && upper(name[2]) == 'M';
}

}  // namespace

std::string ComName(int number) { return "COM" + std::to_string(number); }

ComNameReading ReadComName(const std::string& name, LetterCase letterCase) {
    if (!StartsWithCom(name, letterCase) || name.size() == 3) return {};
    // A sign or a blank counts as a non-digit, so "COM-1" stops here.
    if (name.find_first_not_of("0123456789", 3) != std::string::npos) return {};
    const std::size_t digits = name.size() - 3;
    // The length is checked before stoi, which would throw on a number too long for an int.
    if (name[3] == '0' || digits > std::to_string(kHighestComNumber).size()) return {ComNameForm::NoPortNumber, 0};
    const int number = std::stoi(name.substr(3));
    if (number > kHighestComNumber) return {ComNameForm::NoPortNumber, 0};
    return {ComNameForm::Port, number};
}

int ComNumberOf(const std::string& name, LetterCase letterCase) {
    const ComNameReading reading = ReadComName(name, letterCase);
    return reading.form == ComNameForm::Port ? reading.number : 0;
}

}  // namespace torva
