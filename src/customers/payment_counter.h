// PaymentCounter and PaymentLineSaver: what the customers ask of the checkout counter and of the
// saver of the counter's queue. The checkout sits above the customers, so it hands itself to the
// payment line when the scene is built (PaymentLine::SetCounter, PaymentLine::SetSaveLoad) and
// the customers call through these two small interfaces, never through a checkout header.
#pragma once

namespace game {

class CustomerAI;

// How a customer pays; stored as numbers (ServicePointManager::PaymentTypes is this enumeration).
enum class PaymentTypes : int { Cash = 0, Card = 1 };

class PaymentCounter {
  public:
    // The head of the payment line has reached the counter with its bill and what it hands over
    // (dollars). The counter asks it for the card or the note once somebody stands behind it.
    virtual void CustomerCame(CustomerAI& customer, float received, float total,
                              PaymentTypes paymentType) = 0;
    // The customer at the counter has paid (or owed nothing): it leaves and the next steps up.
    virtual void AcceptCustomer() = 0;

  protected:
    ~PaymentCounter() = default;
};

class PaymentLineSaver {
  public:
    // Brings back the queue saved at the last pause or quit (the payment line calls it at its start).
    virtual void InitializeCustomers() = 0;

  protected:
    ~PaymentLineSaver() = default;
};

}  // namespace game
