#pragma once

#include "config/clock.h"

// A clock that stands where the test puts it.
class FakeClock : public Clock
{
public:
    explicit FakeClock(const QDateTime &at = QDateTime()) : m_now(at) {}
    QDateTime now() const override { return m_now; }
    void set(const QDateTime &at) { m_now = at; }

private:
    QDateTime m_now;
};
