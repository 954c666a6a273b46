// The models the program works with, as the scanner names them in its answer to "MDL", and the
// check of that answer when the transfer window connects.
#pragma once

#include <QString>
#include <QStringList>

namespace scanner {

// The accepted model names in the order the connect tests them ("BCT15X" after "BCT15XT").
const QStringList &accepted_models();
// The same names in the order the automatic detection tests them.
const QStringList &detection_models();

// The outcome of the model check of an "MDL" answer.
struct ModelCheck
{
    bool accepted = false;
    bool p2_model = false; // a BCD996P2 or BCD325P2
    QString model; // the accepted name found
    // For a refused answer: the messages to show, in order; the last one says no scanner was
    // detected and ends with the answer as received.
    QStringList messages;
};
ModelCheck check_model(const QString &answer);

// True when the text names one of the models the detection looks for, anywhere in it.
bool names_detectable_model(const QString &text);

} // namespace scanner
