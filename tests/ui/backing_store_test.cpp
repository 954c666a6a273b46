#include "ui/backing_store.h"

#include <QBackingStore>
#include <QImage>
#include <QPalette>
#include <QTest>
#include <QWidget>
#include <cstdint>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace {

// How many of the pages wholly within the image's pixels the system holds in memory, of how many.
std::pair<size_t, size_t> pixel_pages_in_memory(const QImage &image)
{
#if defined(__linux__)
    const auto page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    const auto begin = reinterpret_cast<std::uintptr_t>(image.constBits());
    const std::uintptr_t from = (begin + page - 1) & ~(page - 1);
    const std::uintptr_t to = (begin + std::uintptr_t(image.sizeInBytes())) & ~(page - 1);
    std::vector<unsigned char> resident((to - from) / page);
    if (resident.empty() || mincore(reinterpret_cast<void *>(from), to - from, resident.data()))
        return {0, 0};
    size_t in_memory = 0;
    for (const unsigned char flags : resident)
        in_memory += flags & 1;
    return {in_memory, resident.size()};
#else
    Q_UNUSED(image);
    return {0, 0};
#endif
}

// A window readied before it shows: its store has the window's size and all its pixels mapped in
// before the first paint, and that paint, the window's own, goes into the store readied.
TEST(BackingStore, AReadiedWindowHasItsPixelsMappedInBeforeItsFirstPaint)
{
    QWidget window;
    window.setAutoFillBackground(true);
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, QColor(200, 30, 40));
    window.setPalette(palette);
    window.resize(800, 600);
    EXPECT_FALSE(ui::ready_backing_store(&window)) << "no native window yet: nothing to ready";
    EXPECT_EQ(window.backingStore(), nullptr);
    window.winId(); // its native window, as a show makes it
    const bool readied = ui::ready_backing_store(&window);
    ASSERT_NE(window.backingStore(), nullptr);
    EXPECT_EQ(window.backingStore()->size(), window.size());
    if (!readied)
        GTEST_SKIP() << "this platform or system cannot map the pixels in ahead";
    const auto *store = static_cast<const QImage *>(window.backingStore()->paintDevice());
    const auto [in_memory, pages] = pixel_pages_in_memory(*store);
    EXPECT_GT(pages, size_t(400));
    EXPECT_EQ(in_memory, pages);

    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.repaint();
    EXPECT_EQ(static_cast<const QImage *>(window.backingStore()->paintDevice()), store)
        << "the first paint made a store of its own";
    EXPECT_EQ(store->pixelColor(400, 300), QColor(200, 30, 40));
}

} // namespace
