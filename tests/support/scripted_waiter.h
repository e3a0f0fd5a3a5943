#pragma once
// The operator at the wait box, played by a test.

#include "platform/dao/lock_wait.h"

#include <QString>

#include <functional>
#include <utility>
#include <vector>

// Plays the operator at the wait box: releases the other terminal's lock or gives up at the
// given wait.
class ScriptedWaiter : public dao::LockWaiter {
public:
    explicit ScriptedWaiter(std::function<bool(int)> answer) : answer_(std::move(answer)) { dao::setLockWaiter(this); }
    ~ScriptedWaiter() override { dao::setLockWaiter(nullptr); }
    bool stillWaiting(const QString& lockText) override
    {
        texts.push_back(lockText);
        return answer_(static_cast<int>(texts.size()));
    }
    void finished() override { ++finishes; }
    bool givesUpAtOnce() const override { return atOnce; }
    std::vector<QString> texts;
    int finishes = 0;
    bool atOnce = false; // the operator gave up on the work under way already

private:
    std::function<bool(int)> answer_;
};
