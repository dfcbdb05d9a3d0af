#pragma once

// The dial-up connection service as the rest of the program sees it: the properties and the one
// event of the dial-up control. Backends (NetworkManager, pppd, a state file) implement it; the
// main window holds the one instance every window uses.
//
// Reads that can fail give nullopt; callers skip the step then. IsConnected is polled every
// 100 ms and must be a plain member read in every backend.

#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>

class RASControl : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual bool IsConnected() const = 0;
    virtual std::optional<int> EntryCount() const = 0;
    virtual void setEntryIndex(int index) = 0; // selects the entry the next EntryName() names
    virtual std::optional<QString> EntryName() const = 0;
    virtual std::optional<int> ActiveEntryIndex() const = 0;
    virtual std::optional<QString> DeviceName() const = 0;

signals:
    void ControlMessage(int number, const QString& text);
};

// The entry names in the service's numbering; an entry whose name cannot be read is left out.
QStringList listEntries(RASControl& control);

// The harmless fallback: never connected, no entries.
class OfflineRASControl final : public RASControl {
    Q_OBJECT
public:
    using RASControl::RASControl;
    bool IsConnected() const override { return false; }
    std::optional<int> EntryCount() const override { return 0; }
    void setEntryIndex(int) override {}
    std::optional<QString> EntryName() const override { return std::nullopt; }
    std::optional<int> ActiveEntryIndex() const override { return std::nullopt; }
    std::optional<QString> DeviceName() const override { return std::nullopt; }
};
