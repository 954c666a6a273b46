// Small pieces the GPS windows share: the key filter of the number boxes and how a control gets
// its documented name.
#pragma once

#include "core/control_names.h"

#include <QObject>
#include <QString>

class QWidget;

namespace gps {

// key_filter_coordinate / key_filter_number: true when a typed character is dropped (Enter,
// the codes 25 to 44, "/" and everything above "9").
bool number_key_dropped(int code);

// "Option1(0)".
using core::indexed;

// Drops the keys number_key_dropped names before they reach the box it is installed on.
class NumberKeyFilter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace gps
