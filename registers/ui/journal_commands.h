// The register journal's commands. "Новый" first makes sure an organization
// exists (core::kNoOrganization).
#pragma once

#include <functional>

#include "core/command_context.h"

namespace registers {

class JournalCommands {
 public:
  // REQUIRES: ctx outlives this object.
  explicit JournalCommands(core::CommandContext& ctx) : ctx_(ctx) {}

  // The register editor's command for a new register; until set, "Новый"
  // does nothing once an organization exists.
  void SetNewRegister(std::function<void()> newRegister) { newRegister_ = std::move(newRegister); }

  void JournNew();

 private:
  core::CommandContext& ctx_;
  std::function<void()> newRegister_;
};

}  // namespace registers
