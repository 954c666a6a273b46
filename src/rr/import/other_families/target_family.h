// The editors and shared tables of another scanner family, which the import's converters for
// that family fill. They are not part of this program: it installs a target that takes nothing,
// so those converters run as tested logic only. Everything is addressed by the names the
// family's windows give it; a member, grid or table cell the target lacks takes nothing, and the
// converter goes on with its next step.
#pragma once

#include "core/text_grid.h"

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <array>

namespace rr::import::other {

// Up to three indexes of a shared table; unused ones stay 0.
using TableIndex = std::array<int, 3>;

class TargetFamily
{
public:
    virtual ~TargetFamily() = default;

    // A grid of the family's editors by member name and index ("bankgrid", 3); nullptr when the
    // target has none.
    virtual core::TextGrid *grid(const QString &member, int index = 0) = 0;
    // A cell of a shared table (model_table, bank_settings_table, site_table, bank_names, ...).
    // False when the table or the index is not there: the write is passed over.
    virtual bool set_cell(const QString &table, TableIndex at, const QString &value) = 0;
    virtual QString cell(const QString &table, TableIndex at) const = 0;
    // A named member of the family's windows (a text box, a check box, a counter, a list entry).
    virtual bool set_member(const QString &member, int index, const QVariant &value) = 0;
    virtual QVariant member(const QString &member, int index = 0) const = 0;
    // A named method of the family's windows.
    virtual void call(const QString &method, const QVariantList &args = {}) = 0;
};

// No family window answers in this program: every step addressed to one has no effect.
class NullTarget final : public TargetFamily
{
public:
    core::TextGrid *grid(const QString &, int) override { return nullptr; }
    bool set_cell(const QString &, TableIndex, const QString &) override { return false; }
    QString cell(const QString &, TableIndex) const override { return {}; }
    bool set_member(const QString &, int, const QVariant &) override { return false; }
    QVariant member(const QString &, int) const override { return {}; }
    void call(const QString &, const QVariantList &) override { }
};

} // namespace rr::import::other
