// The hand-over of an import to the converters of another scanner family. After its common
// checks the Import command asks the installed road whether the model code is one of its own;
// this program's own code keeps the command's own road. The road lives in a folder above this
// one, so it reads the window through a snapshot of the controls by name.
#pragma once

#include "rr/import/import_selection.h"

#include <QHash>
#include <QString>
#include <QStringList>

namespace model {
class Workspace;
}

namespace rr::import {

// The window's controls as they stand when Import is pressed, by control name ("Check14",
// "Combo7", "Label2(4)"). A road may change them; the window then shows what changed.
struct WindowControls
{
    QHash<QString, bool> ticked; // check boxes and option buttons
    QHash<QString, QString> texts; // text boxes, labels, the text of combo boxes
    QHash<QString, int> indexes; // combo and list boxes: the selected index, -1 for none
    QHash<QString, QStringList> entries; // combo and list boxes: their entries
    QHash<QString, int> item_data; // combo boxes: the number their selected entry carries
    QStringList service_tag_names; // by service tag id
    int rr_system_id = 0; // the service's id of the shown trunked system
};

class OtherFamilyRoad
{
public:
    virtual ~OtherFamilyRoad() = default;
    // True when the model code is another family's: every code but this program's own.
    virtual bool takes(int model_code) const = 0;
    // Runs the family's road after the common checks. False when one of its checks or the
    // user stopped the import.
    virtual bool run(
        ImportSelection &selection, WindowControls &controls, model::Workspace &ws) = 0;
};

} // namespace rr::import
