#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "settings/DeviceSettings.h"
#include "settings/FieldAccessor.h"

namespace torva {

// The settings of the record, one name per array: an indexed register is
// this name with its port, entry or both.
enum class Field {
    InfoText,
    PowerFailRing,
    PriorityPort,
    DataGlobalIncoming,
    DataNoSubaddrIncoming,
    IdleMinutes,
    ErControl,
    TelVolume,
    SpeedDial,
    TelClass,
    TelIdentIncoming,
    TelGlobalIncoming,
    TelNoSubaddrIncoming,
    TelRingSignal,
    CallerIdNotify,
    SelfAddress,  // with SelfSubaddress
    TelCallWaiting,
    TelCallReject,
    BacpOn,
    ResourceBod,
    ThroughputBod,
    LinkAddSeconds,
    LinkDropSeconds,
    LinkAddPercent,
    LinkDropPercent,
    ThreeWayCall,
    TransferInCall,
    CallForward,
    TalkerSwitchSeconds,
    ForwardAnnounce,
    ForwardSource,
    ForwardTarget,
};

// How the value is taken out of the query's answer.
enum class AnswerCut {
    Text,            // value cut, kept as text
    Number,          // value cut, read as a number
    Digit,           // the one character after the name
    OneOrTwoDigits,  // one digit when CR LF follows it, else two
    Address,         // address and subaddress, split at "/"
};

// How a set command carries the value.
enum class ArgumentForm {
    None,         // never set (the version and product texts)
    Number,       // decimal digits
    DigitText,    // the digits, or "#" when empty
    AddressPair,  // address, "/" and subaddress; "#" when both are empty
};

// What torvactl makes of a register.
enum class ValueKind {
    None,     // no name of its own
    Choice,   // one of a few words
    Switch,   // true or false
    Number,   // a whole number from a list or a range
    Digits,   // a digit text
    Address,  // two digit texts, address and subaddress, under two names
};

// The most digits a user may give an address (forwarding targets are
// addresses) and a subaddress.
inline constexpr std::size_t kAddressDigits = 32;
inline constexpr std::size_t kSubaddressDigits = 19;

struct ValueWord {
    std::string word;
    int raw;  // the register's value; for a paired choice, the choice's own number
    std::string meaning;
    float firmware = 0.0f;  // 0: every firmware; else the value exists from this version on
};

// One setting of the adapter: where it lives in the record, how it is read,
// how it is set and what it is called.
struct SettingRegister {
    Field field;
    int index = 0;                       // TEL port, port index or forwarding entry; 0 when none
    int entry = 0;                       // speed dial: the entry of the port
    FieldAccessor<std::int16_t> number;  // number registers
    FieldAccessor<std::string> text;     // text registers; an address
    FieldAccessor<std::string> subaddress;

    std::string query;
    std::string answerName;  // the query without "?", then " = "; several registers may share one answer
    AnswerCut cut = AnswerCut::Number;
    bool givesFirmware = false;  // the version text: the firmware is decided right after it

    std::string setPrefix;  // the command up to the argument
    ArgumentForm form = ArgumentForm::None;
    float firmware = 0.0f;  // 0: every firmware; else the register exists from this version on

    std::string name;     // torvactl's name; for an address, the prefix of its two names
    std::string meaning;  // for an address, what the pair is ("own", "speed dial 07 of TEL1")
    ValueKind kind = ValueKind::None;
    bool inverted = false;         // a switch whose 0 means true
    std::vector<ValueWord> words;  // Choice
    std::vector<int> numbers;      // Number: the values a user may give...
    int largest = 0;               // ...or, when there is no list, 0 to this
    std::size_t maxDigits = 0;     // Digits, Address: the most a user may give
    std::size_t maxSubaddressDigits = 0;
    std::string addressWord, subaddressWord;  // Address: the last part of each name
    // A choice standing for two registers: each word sets this register and
    // the companion; pairs[i] are the values word i stands for, the
    // companion's -1 when the word leaves it as it is.
    Field companion = Field::InfoText;
    std::vector<std::pair<int, int>> pairs;

    bool Gated() const { return firmware > 0.0f; }
    bool ExistsOn(const DeviceSettings& settings) const { return !Gated() || settings.RomVersion >= firmware; }

    // The argument for what the record holds now, and the whole command.
    std::string Argument(const DeviceSettings& settings) const;
    std::string Command(const DeviceSettings& settings) const { return setPrefix + Argument(settings); }
};

// Every register, in the order the settings read queries them.
const std::vector<SettingRegister>& SettingRegisters();

// The register of a field, with its index and entry; throws for one the
// record does not have.
const SettingRegister& RegisterOf(Field field, int index = 0, int entry = 0);

// The group name torvactl gives a port: 0 "data", 1 "tel1", 2 "tel2".
std::string SettingPortName(int portIndex);

// Whether an argument is what its form allows: digits; an address pair's
// "/" between its two digit texts; "#" alone for empty. Never a control
// byte, a letter or a sign, wherever the value came from.
bool ArgumentFits(ArgumentForm form, const std::string& argument);

}  // namespace torva
