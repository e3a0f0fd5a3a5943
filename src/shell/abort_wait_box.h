#pragma once
// The registry's, backup's and restore's wait box on screen: the program's one AbortBox,
// opened over the window on whose behalf the operation runs.

#include "shell/wait_box.h"

#include <QPointer>
#include <QWidget>

namespace shell {

class AbortWaitBox : public WaitBox {
public:
    explicit AbortWaitBox(QWidget* owner) : owner_(owner) {}

    void open(const QString& caption, short pictureKind) override;
    bool update(short flags, const QString& message, const QString& status) override;
    void close() override;
    quintptr ownerHandle() const override;

private:
    QPointer<QWidget> owner_;
};

} // namespace shell
