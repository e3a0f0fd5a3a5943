#pragma once
// What the registry, the backup and the restore need of the wait box: a progress window
// with a message line, a status line and Cancel, polled by the running operation. The
// window itself (with its owner handling) plugs in behind this interface.

#include <QString>

#include <functional>

namespace shell {

inline constexpr short kPictureWarning = 48;
inline constexpr short kPictureInformation = 64;
inline constexpr short kUpdateMessage = 1;
inline constexpr short kUpdateStatus = 2;

class WaitBox {
public:
    virtual ~WaitBox() = default;
    // Opens the box hidden; the owner is disabled until close().
    virtual void open(const QString& caption, short pictureKind) = 0;
    // Shows the box and the lines chosen by flags; true once the operator pressed Cancel.
    virtual bool update(short flags, const QString& message, const QString& status) = 0;
    virtual void close() = 0;
    // The owner window's handle (part of the registry's caption).
    virtual quintptr ownerHandle() const { return 0; }
};

// Closes an opened box on every way out.
class WaitBoxSession {
public:
    WaitBoxSession(WaitBox& box, const QString& caption, short pictureKind) : box_(box)
    {
        box_.open(caption, pictureKind);
    }
    ~WaitBoxSession() { box_.close(); }
    WaitBoxSession(const WaitBoxSession&) = delete;
    WaitBoxSession& operator=(const WaitBoxSession&) = delete;
    bool line(const QString& message) { return box_.update(kUpdateMessage, message, {}); }
    bool lines(const QString& message, const QString& status)
    {
        return box_.update(kUpdateMessage | kUpdateStatus, message, status);
    }

private:
    WaitBox& box_;
};

} // namespace shell
