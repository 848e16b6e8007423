// Asking the printer which units it has, and taking its answers into the
// installed-option store. The answers come from the model's device query
// library (its MP* exports over SNMP or the USB device id) and are outside
// input: every figure is checked against the model before it changes
// anything, and a question the device leaves unanswered makes the whole
// query fail with the store as it was.
//
// How the answers map (the printer MIB object behind each export in
// brackets); a unit whose group the model does not let the user configure
// is never changed:
//
// | answer (export)                         | taken when                       | store change                                  |
// |-----------------------------------------|----------------------------------|-----------------------------------------------|
// | description (MPGetSysDescr; sysDescr)   | non-empty and holds the model's  | none; otherwise the query fails: "no device"  |
// |                                         | name or an alias as a whole token| or "another model", nothing changes           |
// | hard disk (MPGetHddUnit; hrDiskStorage- | always                           | group 35 entry 1 := 1 / 0                     |
// |   Media = hardDisk)                     |                                  |                                               |
// | duplex (MPGetDupUnit; prtMediaPathType  | always                           | group 25 entry 1 := 1 / 0                     |
// |   long/short-edge duplex)               |                                  |                                               |
// | memory (MPGetMemSize; hrMemorySize, KB) | 1 MB .. twice the largest total  | exactly the modules of the largest reachable  |
// |                                         | the model can reach              | total not above it; else unchanged            |
// | input names (MPGetTrayInfo;             | the device names its inputs      | group-5 tray := a name equals its tray name;  |
// |   prtInputName)                         |                                  | trays of groups 1, 2 by name when any matches |
// | input count (MPGetMaxTray; rows of      | no tray of groups 1, 2 matched   | first n trays of groups 1, 2, the rest out;   |
// |   prtInputTable)                        | by name                          | n = count - manual feed - group-5 tray found  |
// |                                         |                                  | - standard trays, clamped to 0 .. the groups  |
// | finisher (MPGetFinisherUnit;            | empty: none; a model finisher's  | that finisher alone (punch and stapler as the |
// |   vndFinisherModelName, or an output    | short name as a whole token      | model builds them, punch kit by the punch     |
// |   bin named "Outer")                    | (case ignored)                   | answer); none: only "no finisher" (99);       |
// |                                         |                                  | an unknown name: unchanged                    |
// | punch (MPGetPunchCap; vndPunchUnit)     | with a named finisher whose      | punch bit of that finisher                    |
// |                                         | punch kit is optional            |                                               |
// | output bins (MPGetMaxOutputTray; rows   | at least one bin                 | the model's optional bin for finished output  |
// |   of prtOutputTable)                    |                                  | := more than the main tray                    |
//
// Department codes and the change-paper-tray setting are not asked: the
// device queries do not report them.
#pragma once

#include "installed_option_store.h"

#include <uicore/model_context.h>

#include <win/windows.h>

#include <optional>
#include <string>
#include <vector>

namespace uicore {

// What the device said; an empty optional is a question not answered (or
// not asked because the library lacks the export).
struct DeviceAnswers {
  std::string description;
  std::optional<bool> hardDisk;
  std::optional<bool> duplex;
  std::optional<int64_t> memoryKilobytes;
  std::optional<int> inputCount;
  std::vector<std::string> inputNames;
  std::optional<std::string> finisher;  // empty text: the device has none
  std::optional<int> punch;
  std::optional<int> outputBins;
};

enum class DeviceQueryResult {
  kTaken,        // the answers are in the store (they may change nothing)
  kNoDevice,     // no library, no port record, or the device stopped answering
  kOtherModel,   // the device is not of the printer's model
};

// The answers of the device behind the port record, asked through the
// model's device query library. nullopt when the device does not describe
// itself or stops answering halfway.
std::optional<DeviceAnswers> AskDevice(const ModelContext* context, void* portRecord);

// Takes the answers into the store by the table above. kOtherModel leaves
// the store as it was.
DeviceQueryResult ApplyDeviceAnswers(const ModelContext* context, const DeviceAnswers& answers,
                                     CInstalledOptionStore* store);

// The whole ask: the device's answers into a copy of the store, kept only
// when the query succeeded. *changed tells whether an entry differs now.
DeviceQueryResult QueryDeviceIntoStore(const ModelContext* context, void* portRecord, CInstalledOptionStore* store,
                                       bool* changed);

}  // namespace uicore
