// A cap on what the program takes from a device that fills while an exchange runs (a network
// reply holds every byte that came until it is read): once more is waiting than any real answer
// of its kind holds, the caller is told once, so that it stops the exchange and says why rather
// than hold whatever a wrong or hostile server keeps sending.
#pragma once

#include <QIODevice>
#include <QString>
#include <functional>

namespace core {

// Runs `over` once, as soon as more than `limit` bytes wait in the device.
void cap_answer_size(QIODevice *device, qint64 limit, std::function<void()> over);

// The message part that names the cap: "larger than 4 MB, more than any answer of the service
// holds".
QString answer_too_large_text(qint64 limit);

} // namespace core
