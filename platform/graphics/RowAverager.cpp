/*
 * Shrinks a picture by adding source rows into one row of 64-bit totals, which are divided out
 * when a source row belongs to the next result row. The column mapping is worked out once, while
 * the row mapping follows from a counter, so rows must arrive in order.
 */
#include "platform/graphics/RowAverager.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

namespace platform {

std::unique_ptr<RowAverager> RowAverager::create(uint32_t sourceWidth, uint32_t sourceHeight, int width,
                                                 int height, int channels) {
    // Refusing to enlarge gives every result row and column at least one source pixel, so emit
    // never divides by a zero count.
    if (width < 1 || height < 1 || sourceWidth < uint32_t(width) || sourceHeight < uint32_t(height) ||
        (channels != 3 && channels != 4))
        return nullptr;
    std::unique_ptr<RowAverager> averager(new RowAverager());
    averager->m_out = gdk_pixbuf_new(GDK_COLORSPACE_RGB, channels == 4, 8, width, height);
    if (!averager->m_out) return nullptr;
    averager->m_width = width;
    averager->m_height = height;
    averager->m_sourceWidth = sourceWidth;
    averager->m_sourceHeight = sourceHeight;
    averager->m_channels = channels;
    averager->m_columnOf.resize(sourceWidth);
    averager->m_columnCount.assign(size_t(width), 0);
    for (uint32_t x = 0; x < sourceWidth; ++x) {
        // Rounds down: 10 columns into 4 gives counts of 3, 2, 3 and 2. The product needs 64 bits.
        averager->m_columnOf[x] = uint32_t(uint64_t(x) * uint64_t(width) / sourceWidth);
        ++averager->m_columnCount[averager->m_columnOf[x]];
    }
    averager->m_sums.assign(size_t(width) * 4, 0);
    return averager;
}

RowAverager::~RowAverager() {
    if (m_out) g_object_unref(m_out);
}

void RowAverager::add(const uint8_t* row) {
    if (m_sourceRow >= m_sourceHeight) return;
    const int target = int(uint64_t(m_sourceRow) * uint64_t(m_height) / m_sourceHeight);
    if (target != m_row) {
        emit();
        m_row = target;
    }
    for (uint32_t x = 0; x < m_sourceWidth; ++x) {
        const uint8_t* p = row + size_t(x) * size_t(m_channels);
        uint64_t* sum = m_sums.data() + size_t(m_columnOf[x]) * 4;
        // Without alpha each pixel weighs 1, making sum[3] a plain pixel count.
        const uint64_t alpha = m_channels == 4 ? p[3] : 1;
        sum[0] += p[0] * alpha;
        sum[1] += p[1] * alpha;
        sum[2] += p[2] * alpha;
        sum[3] += alpha;
    }
    ++m_sourceRow;
}

// Writes the result's current row from the sums of its source rows and clears them.
void RowAverager::emit() {
    // The source rows this result row covers, those never added counting as clear.
    const auto firstOf = [this](uint64_t row) {
        // Rounds up to the first source row that add maps to this result row: 10 rows into 4 start
        // at 0, 3, 5 and 8.
        return (row * m_sourceHeight + uint64_t(m_height) - 1) / uint64_t(m_height);
    };
    const uint64_t rows = firstOf(uint64_t(m_row) + 1) - firstOf(uint64_t(m_row));
    guint8* line = gdk_pixbuf_get_pixels(m_out) + size_t(m_row) * size_t(gdk_pixbuf_get_rowstride(m_out));
    for (int x = 0; x < m_width; ++x) {
        uint64_t* sum = m_sums.data() + size_t(x) * 4;
        guint8* d = line + size_t(x) * size_t(m_channels);
        const uint64_t covered = rows * m_columnCount[size_t(x)];
        const uint64_t weight = sum[3];
        for (int c = 0; c < 3; ++c)
            d[c] = weight ? guint8((sum[c] + weight / 2) / weight) : 0;
        // Alpha is averaged over all covered pixels, colour only by weight: one opaque red and
        // three clear pixels give red 255, alpha 64.
        if (m_channels == 4) d[3] = guint8((sum[3] + covered / 2) / covered);
        sum[0] = sum[1] = sum[2] = sum[3] = 0;
    }
}

GdkPixbuf* RowAverager::finish() {
    // The rows never reached, and the one being summed, come out as what was added to them.
    for (; m_row < m_height; ++m_row)
        emit();
    GdkPixbuf* out = m_out;
    // Keeps the destructor from releasing the caller's reference.
    m_out = nullptr;
    return out;
}

} // namespace platform
