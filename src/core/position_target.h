// A window whose position the GPS editor edits (the site editor or the group editor), and the GPS
// clipboard that carries one position between the GPS windows for the whole run.
#pragma once

#include <QString>

namespace core {

enum class PositionKind { Site, Group };

// The location fields as the editor shows them: latitude and longitude as record texts
// ("45300000N", "122150000W"), the range text and GPS enable.
struct Position
{
    QString latitude;
    QString longitude;
    QString range;
    bool enabled = false;

    bool operator==(const Position &) const = default;
};

class PositionTarget
{
public:
    virtual ~PositionTarget() = default;

    virtual PositionKind position_kind() const = 0;
    // The position on show.
    virtual Position position() const = 0;
    // Shows the position; it reaches the record at the editor's next commit.
    virtual void set_position(const Position &position) = 0;
};

// Latitude and longitude as decimal-degree texts, the range text and GPS enable.
struct GpsClipboard
{
    QString latitude;
    QString longitude;
    QString range;
    bool enabled = false;
};

} // namespace core
