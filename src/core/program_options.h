// The program's options: 51 texts stored as "optie0".."optie50". The start-up fills them from the
// settings and the shut-down writes them back; the workspace holds them while the program runs.
#pragma once

#include <QString>
#include <array>

namespace core {

// The options the program reads, by their stored number.
enum class Option {
    Test = 0, // "test" unless stored
    UseDataFolder = 1, // "1": every data file in the folder of DataFolder
    DataFolder = 2,
    AutoloadProfile = 4, // "1": the profile StartProfile is loaded at start
    StartProfile = 5,
    VirtualControlAtStart = 6, // "1": the virtual control opens at start
};

class ProgramOptions
{
public:
    static constexpr int count = 51;

    const QString &operator[](Option option) const { return values_[size_t(option)]; }
    QString &operator[](Option option) { return values_[size_t(option)]; }
    // By stored number 0..50, for reading and writing them all.
    const QString &stored(int number) const { return values_[size_t(number)]; }
    QString &stored(int number) { return values_[size_t(number)]; }

    // The option is "1".
    bool is_on(Option option) const { return (*this)[option] == QLatin1String("1"); }

private:
    std::array<QString, count> values_;
};

// The folder of DataFolder when UseDataFolder is "1"; "" otherwise.
QString chosen_data_folder(const ProgramOptions &options);

} // namespace core
