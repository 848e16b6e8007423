// The test model installed with its model library, as a ModelContext for
// the services' own functions.
#pragma once

#include "driver_set_fixture.h"
#include "revise_context.h"
#include "test_models.h"

#include <string>

namespace uicore::testing {

class ModelContextTest : public DriverSetTest {
 protected:
  void SetUp() override {
    DriverSetTest::SetUp();
    model_ = CompileModel(Description());
    InstallDriverSet(model_);
    image_ = MakeImage(model_);
    context_ = ModelContext{ModelLibrary(), image_.get()};
    revise_.printer = printer();
    revise_.model = &context_;
    revise_.portName = u"LPT1:";
  }

  virtual std::string Description() const { return kTestModel; }

  std::vector<uint8_t> model_;
  Image image_;
  ModelContext context_{};
  ReviseContext revise_;
};

}  // namespace uicore::testing
