// Brings a picture down to a smaller size a row at a time, for the decoders that never hold a whole
// picture (PngShrinker, GifShrinker): the source rows are given top to bottom, and each pixel of the
// result is the mean of the source pixels it covers (a box filter), colours weighted by their alpha
// so that a transparent pixel's colour does not bleed into its neighbours. Memory is the result and
// one row of sums.
//
//     auto averager = RowAverager::create(4096, 4096, 750, 750, 4);
//     for (each source row) averager->add(row);
//     GdkPixbuf* smaller = averager->finish();
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

typedef struct _GdkPixbuf GdkPixbuf;

namespace platform {

class RowAverager {
public:
    // An averager of `sourceWidth` x `sourceHeight` pixels of `channels` bytes (3: RGB, 4: RGBA)
    // into `width` x `height` (each side at least 1 and at most the source's); nullptr when the
    // sizes do not fit that or there is no memory for the result.
    static std::unique_ptr<RowAverager> create(uint32_t sourceWidth, uint32_t sourceHeight, int width,
                                               int height, int channels);
    ~RowAverager();
    RowAverager(const RowAverager&) = delete;
    RowAverager& operator=(const RowAverager&) = delete;

    // Adds the next source row: sourceWidth pixels of `channels` bytes. Rows past the last are
    // ignored.
    void add(const uint8_t* row);
    // The result, once the source rows are added (with alpha, rows never added count as clear); the
    // caller owns its reference. Call once.
    GdkPixbuf* finish();

private:
    RowAverager() = default;
    void emit();

    int m_width = 0, m_height = 0; // the result's
    uint32_t m_sourceWidth = 0, m_sourceHeight = 0;
    int m_channels = 0;
    std::vector<uint32_t> m_columnOf;    // source column -> result column
    std::vector<uint32_t> m_columnCount; // result column -> how many source columns it covers
    std::vector<uint64_t> m_sums;        // result row: per pixel, colours (times alpha) and alpha
    uint32_t m_sourceRow = 0;            // the next source row
    int m_row = 0;                       // the result row being summed
    GdkPixbuf* m_out = nullptr;
};

} // namespace platform
