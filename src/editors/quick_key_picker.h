// The quick-key picker of the system and site editors ("EasyPick QuickKey"): 100 key labels
// coloured by how many systems and sites use each key, the chosen key framed; a double click
// chooses a key.
#pragma once

#include <QFrame>
#include <array>
#include <functional>

class QLabel;

namespace editors {

class QuickKeyPicker : public QFrame
{
    Q_OBJECT
public:
    explicit QuickKeyPicker(QWidget *parent = nullptr);

    // Colours the keys by their counts and frames the chosen key (-1: none).
    void show_counts(const std::array<int, 101> &counts, int chosen);
    std::function<void(int key)> key_chosen;
    QLabel *key_label(int key) const { return keys_[size_t(key)]; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::array<QLabel *, 100> keys_ {};
};

} // namespace editors
