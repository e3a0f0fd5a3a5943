#pragma once
// Keeps a window in the operator's view for as long as it is shown: when the window manager
// sends it to another desktop, or the operator's desktop moves away from it, it is brought to
// the desktop on view; rolled up to its title bar, it is unrolled. Window managers offer both
// on every window whatever its hints say. Only an X display has either; elsewhere nothing
// is done.

#include <QAbstractNativeEventFilter>

class QWidget;

namespace ui {

class KeptInView : public QAbstractNativeEventFilter {
public:
    explicit KeptInView(QWidget& window);
    ~KeptInView() override;
    KeptInView(const KeptInView&) = delete;
    KeptInView& operator=(const KeptInView&) = delete;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    QWidget& window_;
    bool installed_ = false;
};

} // namespace ui
