// The payment service's own screen while a payment waits for its result: the order's subject and
// amount, a waiting note and "取消付款". The payment kit presents it over the whole window when a
// payment starts and takes it away when the payment ends, so nothing of the app underneath can be
// touched (or changed) while the payment is open; the swipe back finds no stack to pop.
//
// "取消付款" is the user giving up in the payment service: the waiting payment ends with "6001",
// the way every other result ends it (SimulatedPaymentService::finish).
#pragma once

#include "platform/ui/ViewController.h"

#include <memory>
#include <string>

namespace platform {

class PaymentSheetController : public ViewController {
public:
    // `orderString` is the signed order being paid (its "subject" and "total_fee" are shown);
    // `viaApp` tells whether the payment app has it (the note then asks the user to finish there).
    static std::shared_ptr<PaymentSheetController> create(const std::string& orderString, bool viaApp);

    // The value of `key` in an order string (key="value" pairs joined by "&"); "" when absent.
    static std::string orderField(const std::string& orderString, const std::string& key);

protected:
    PaymentSheetController(std::string subject, std::string amount, bool viaApp);
    void loadView() override;

private:
    std::string m_subject;
    std::string m_amount;
    bool m_viaApp;
};

} // namespace platform
