#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace torva {

// An address with its subaddress, both digit texts as the adapter keeps them.
struct AddressEntry {
    std::string Address;
    std::string Subaddress;
    bool operator==(const AddressEntry&) const = default;
};

inline constexpr int kTelPorts = 2;  // TEL1, TEL2
inline constexpr int kSpeedDialEntries = 20;
inline constexpr int kForwardEntries = 3;

// Arrays keep the adapter's own numbering: TEL ports 1..2 and forwarding
// entries 1..3 leave index 0 unused; port indices 0 (data), 1, 2 use all.
template <typename T>
using PerTelPort = std::array<T, kTelPorts + 1>;
template <typename T>
using PerPortIndex = std::array<T, 3>;
template <typename T>
using PerForwardEntry = std::array<T, kForwardEntries + 1>;

// The program's mirror of the adapter's settings. Zeros and empty texts
// until the first read; after that it holds the last value read or sent.
// BacpOn to LinkDropPercent, CallForward to ForwardTarget exist only from
// firmware 1.2 on (see HasExtendedSettings).
struct DeviceSettings {
    std::array<std::string, 5> InfoText;  // only 3 (version) and 4 (product) are used
    std::int16_t IdleMinutes = 0;
    std::int16_t ErControl = 0;
    PerTelPort<std::int16_t> TelVolume{};
    PerTelPort<std::array<AddressEntry, kSpeedDialEntries>> SpeedDial{};
    PerTelPort<std::int16_t> TelClass{};
    PerTelPort<std::int16_t> TelIdentIncoming{};
    PerTelPort<std::int16_t> TelGlobalIncoming{};
    PerTelPort<std::int16_t> TelNoSubaddrIncoming{};
    PerTelPort<std::int16_t> TelRingSignal{};
    std::int16_t DataGlobalIncoming = 0;
    std::int16_t DataNoSubaddrIncoming = 0;
    PerPortIndex<std::int16_t> CallerIdNotify{};
    PerPortIndex<std::string> SelfAddress{};
    PerPortIndex<std::string> SelfSubaddress{};
    PerTelPort<std::int16_t> TelCallWaiting{};
    PerTelPort<std::int16_t> TelCallReject{};  // 1: calls are not rejected
    std::int16_t BacpOn = 0;
    std::int16_t ResourceBod = 0;
    std::int16_t ThroughputBod = 0;
    std::int16_t LinkAddSeconds = 0;
    std::int16_t LinkDropSeconds = 0;
    std::int16_t LinkAddPercent = 0;
    std::int16_t LinkDropPercent = 0;
    std::int16_t PowerFailRing = 0;
    std::int16_t PriorityPort = 0;
    std::int16_t CallForward = 0;
    std::int16_t ThreeWayCall = 0;
    std::int16_t TransferInCall = 0;
    std::int16_t TalkerSwitchSeconds = 0;
    std::int16_t ForwardAnnounce = 0;
    PerForwardEntry<AddressEntry> ForwardSource{};
    PerForwardEntry<std::string> ForwardTarget{};
    float RomVersion = 0.0f;  // from InfoText[3]

    bool operator==(const DeviceSettings&) const = default;
};

// What the data display screens read, kept beside the settings.
struct DisplayData {
    PerPortIndex<std::string> LastCharge{};
    PerPortIndex<std::string> TotalCharge{};
    std::string CallLogText;
};

// The firmware from which the extended settings exist.
inline constexpr float kExtendedFirmware = 1.2f;
inline bool HasExtendedSettings(const DeviceSettings& settings) { return settings.RomVersion >= kExtendedFirmware; }

}  // namespace torva
