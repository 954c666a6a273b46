/*
 * Checks the bytes waiting in a device at each readyRead and words the message for an answer over
 * the limit.
 */
#include "core/answer_size.h"

#include "core/text_files.h"

#include <memory>

namespace core {

void cap_answer_size(QIODevice *device, qint64 limit, std::function<void()> over)
{
    // Set before `over` runs, so a readyRead raised from inside it cannot call it again.
    auto told = std::make_shared<bool>(false);
    QObject::connect(
        device, &QIODevice::readyRead, device, [device, limit, told, over = std::move(over)] {
            if (*told || device->bytesAvailable() <= limit)
                return;
            *told = true;
            over();
        });
}

QString answer_too_large_text(qint64 limit)
{
    return QStringLiteral("larger than ") + size_limit_text(limit)
        + QStringLiteral(", more than any answer of the service holds");
}

} // namespace core
