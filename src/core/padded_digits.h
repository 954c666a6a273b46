// Whole numbers written as zero-filled digits straight into a text being laid out, for texts made
// by the thousand (node keys, positions) where formatting each number would cost more than the
// rest of the text.
#pragma once

#include <QtGlobal>

namespace core {

// Writes the number in at least `width` digits, zero-filled, at `out` and returns the end.
inline char16_t *put_padded_digits(char16_t *out, quint64 value, int width)
{
    // A number within its width, the usual case, is written from its last digit at once.
    static constexpr quint64 widths[] = {1, 10, 100, 1000, 10000};
    if (width >= 1 && width <= 4 && value < widths[width]) {
        for (int i = width - 1; i >= 0; --i) {
            out[i] = char16_t(u'0' + value % 10);
            value /= 10;
        }
        return out + width;
    }
    char digits[20];
    int n = 0;
    do {
        digits[n++] = char('0' + value % 10);
        value /= 10;
    } while (value > 0);
    for (int i = n; i < width; ++i)
        *out++ = u'0';
    while (n > 0)
        *out++ = char16_t(digits[--n]);
    return out;
}

} // namespace core
