// One sale period of the flash-sale screen, built on the phone from the first goods row of that
// period. Its times are epoch milliseconds; `time` is the milliseconds left (to the end while the
// period runs, to the start before) and is counted down in place, never below 0.
//
//     std::vector<Promotion> periods;
//     Promotion::group(periods, page.list);   // A, B, A -> A(2), B(1), in first-appearance order
#pragma once

#include "Model/GoodsOnSale.h"

#include <cstdint>
#include <string>
#include <vector>

namespace veltrox {

struct Promotion {
    std::string ptId;
    int64_t start_time = 0;
    int64_t end_time = 0;
    int64_t time = 0;
    int32_t status = 0; // 1: the period is running
    std::vector<GoodsOnSale> goods;
    // Set once this period has asked for a reload at zero; a period the server still sends at zero
    // after that reload asks no more (see carryReloadMarks).
    bool reloadAsked = false;

    // A period made from its first row: the row's ptId, its times and status read as integers
    // (0 when a text holds no number), and the row as its first goods.
    static Promotion fromFirstGoods(const GoodsOnSale& goods);
    // Appends each row to the held period of the same ptId, or starts a new period at the end. A row
    // without ptId matches nothing and so always starts a period of its own.
    static void group(std::vector<Promotion>& periods, const std::vector<GoodsOnSale>& rows);
    // After a first-page reload: a period that the server sends again still at zero keeps the mark
    // of the same period that asked for the reload: the one of the same ptId; for a period without
    // ptId, the one of the same first goods (or, with neither, the same place among such periods).
    static void carryReloadMarks(std::vector<Promotion>& fresh, const std::vector<Promotion>& previous);

    bool isRunning() const { return status == 1; }
};

} // namespace veltrox
