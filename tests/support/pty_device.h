#pragma once
// A device at the far end of a serial line, for tests: the master side of a pseudo-terminal
// pair, played by a thread of the test. The program opens the slave through the port naming
// of a real device (a "COMn" link to it in the program folder). What the program sends is
// cut into transmissions where the line goes quiet; each transmission may be answered.

#include <QByteArray>
#include <QList>
#include <QString>

#include <atomic>
#include <mutex>
#include <thread>

namespace testsupport {

class PtyDevice {
public:
    PtyDevice();
    ~PtyDevice();
    PtyDevice(const PtyDevice&) = delete;
    PtyDevice& operator=(const PtyDevice&) = delete;

    // The slave's device name (/dev/pts/n).
    QString slaveName() const { return slave_; }
    // Names the slave port n: a link "COMn" to it in the program folder.
    void linkAs(int port) const;

    // The answers to the transmissions to come, one entry per transmission in order: its
    // pieces are written one after another, 150 ms apart; an empty entry is silence.
    void answer(const QList<QList<QByteArray>>& replies);
    // Writes at the master now (the device speaking unasked).
    void write(const QByteArray& bytes);
    // Ends the master side: the device is gone, and its links point at nothing (a number
    // the pseudo-terminal had may soon be another test's).
    void unplug();

    // True while the device is writing the pieces of an answer.
    bool answering() const { return answering_; }

    // What the program sent, cut where the line stayed quiet for 30 ms.
    QList<QByteArray> transmissions() const;
    // Waits (running the test's events meanwhile) until n transmissions have come.
    bool waitForTransmissions(int n, int timeoutMs = 5000) const;
    // Waits likewise until n bytes have come in all.
    bool waitForBytes(qsizetype n, int timeoutMs = 5000) const;

private:
    void run();
    void reply(const QList<QByteArray>& pieces);
    void closeMaster();
    template <typename Done> bool waitUntil(Done done, int timeoutMs) const;

    int master_ = -1;
    QString slave_;
    mutable QList<int> linkedPorts_;
    mutable std::mutex mutex_;
    QList<QByteArray> transmissions_;
    QList<QList<QByteArray>> replies_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> answering_{false};
    std::thread thread_;
};

} // namespace testsupport
