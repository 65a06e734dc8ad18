// ServicePointSaveLoad: the payment line across a restart, in "AIsInPayment.json":
//   {"Customers": [{"position": {"x","y","z"}, "prefabIndex": int, "foodIndex": int}, ...]}
// head first; prefabIndex is the body's index in the spawner's allCustomers, foodIndex the dish's
// in FoodList.foods. Written on app pause (true) and quit.
//
// Restoring: the file is read and validated whole before anything moves; a file that cannot be used
// (unreadable, not the wrapper, a record naming a body or a dish that does not exist, a body named
// twice) is logged and kept aside as "AIsInPayment.json.bad", and the line starts empty. Each
// restored body is placed and taken out of the pool at once; kRejoinDelaySeconds later it starts
// its payment task (joining the line in the saved order, with a new bill drawn).
#pragma once

#include <string>
#include <vector>

#include "customers/payment_counter.h"
#include "engine/core/math.h"
#include "engine/core/world.h"

namespace game {

class CustomerSpawner;
class PaymentLine;

class ServicePointSaveLoad : public engine::Component, public PaymentLineSaver {
  public:
    static constexpr const char* kFileName = "AIsInPayment.json";
    static constexpr const char* kListKey = "Customers";
    static constexpr float kRejoinDelaySeconds = 1.0f;
    static constexpr const char* kRejoin = "RejoinPaymentLine";

    struct CustomerData {
        engine::Vector3 position;  // the body's position
        int prefabIndex = -1;      // index in the spawner's allCustomers
        int foodIndex = -1;        // index of the dish in FoodList.foods
    };

    engine::Ref<PaymentLine> line;
    engine::Ref<CustomerSpawner> spawner;
    std::string savePath;  // set at creation when the scene leaves it empty
    std::vector<CustomerData> CustomerList;

    // Registers with the line as its saver; fills savePath.
    void OnCreate() override;
    void OnAppPause(bool paused) override;
    void OnAppQuit() override;

    // PaymentLineSaver: called by the payment line when the scene starts.
    void InitializeCustomers() override;
    void Save();

  private:
    std::vector<engine::Ref<engine::GameObject>> rejoining;  // in saved order, until the delay ends
};

}  // namespace game
