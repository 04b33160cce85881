#pragma once

#include <set>
#include <string>

#include "screens/ControlViews.h"
#include "screens/PortCommonSettingsWriter.h"
#include "screens/TelPortSettingsWriter.h"

namespace torva::testing {

// Screen controls without a window system, for driving the writers.
struct FakeOptionGroup final : OptionGroupView {
    FakeOptionGroup(int size, std::set<int> selected) : size(size), selected(std::move(selected)) {}
    int Size() const override { return size; }
    bool IsSelected(int index) const override { return selected.count(index) > 0; }
    void Select(int index) { selected = {index}; }

    int size;
    std::set<int> selected;
};

struct FakeCheckBox final : CheckBoxView {
    explicit FakeCheckBox(CheckState state = CheckState::Checked) : state(state) {}
    CheckState State() const override { return state; }
    CheckState state;
};

struct FakePortCommonControls final : PortCommonControls {
    const OptionGroupView& CallerIdNotify(int portIndex) const override { return callerId[portIndex]; }
    const CheckBoxView& NoSubaddrIncoming(int portIndex) const override { return noSubaddr[portIndex]; }
    const CheckBoxView& GlobalIncoming(int portIndex) const override { return global[portIndex]; }

    // By port index: 0 data, 1 TEL1, 2 TEL2.
    FakeOptionGroup callerId[3] = {{3, {2}}, {3, {2}}, {3, {2}}};
    FakeCheckBox noSubaddr[3];
    FakeCheckBox global[3];
};

struct FakeTelPortControls final : TelPortControls {
    const OptionGroupView& TelClass() const override { return telClass; }
    const OptionGroupView& IdentIncoming() const override { return identIncoming; }
    const OptionGroupView& Volume() const override { return volume; }
    const OptionGroupView& RingSignal() const override { return ringSignal; }
    const OptionGroupView& CallWaiting() const override { return callWaiting; }
    const OptionGroupView& CallReject() const override { return callReject; }
    std::string SelfAddress() const override { return address; }
    std::string SelfSubaddress() const override { return subaddress; }

    FakeOptionGroup telClass{3, {2}};
    FakeOptionGroup identIncoming{2, {0}};
    FakeOptionGroup volume{2, {1}};
    FakeOptionGroup ringSignal{2, {1}};
    FakeOptionGroup callWaiting{3, {0}};
    FakeOptionGroup callReject{2, {0}};
    std::string address;
    std::string subaddress;
};

}  // namespace torva::testing
