#pragma once
// The sales system's warehouses, which the base game's warehouse build refreshes last; the
// sales system lives in a later module and binds this.
namespace zentaro::core::Secondary {

class ISalesWarehouses {
 public:
  virtual ~ISalesWarehouses() = default;
  virtual void RefreshWarehouses() = 0;
};

}  // namespace zentaro::core::Secondary
