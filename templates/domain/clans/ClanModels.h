/*
 * Keeps clan data in plain records and puts Clan over them as a thin view. Describe ties the JSON
 * names to the fields of ClanDynamicModel and ClanMember, so a reply changes the record and the
 * view shows it at once. A Clan must be given its record through AssociateWith; until then its
 * getters answer empty or zero and its setters do nothing.
 */
#pragma once
// The clan records as the server's JSON fills them, and the clan objects over them.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kernel/collections/OrderedDictionary.h"
#include "kernel/json/Json.h"
#include "kernel/mvc/Views.h"

namespace zentaro::frameworks::clans {

// Abstract, so JSON reading cannot build one directly and needs something that picks the concrete
// class.
class IClanMember : public core::IModel {
 public:
  virtual const std::string& nick() const = 0;
  virtual void nick(std::string value) = 0;
  virtual int32_t elo() const = 0;
  virtual void elo(int32_t value) = 0;
  virtual int32_t level() const = 0;
  virtual void level(int32_t value) = 0;
};

class ClanMember final : public IClanMember {
 public:
  const std::string& Id() const override { return id_; }
  void Id(std::string id) override { id_ = std::move(id); }
  const std::string& nick() const override { return nick_; }
  void nick(std::string value) override { nick_ = std::move(value); }
  int32_t elo() const override { return elo_; }
  void elo(int32_t value) override { elo_ = value; }
  int32_t level() const override { return level_; }
  void level(int32_t value) override { level_ = value; }

  // The quoted names are the JSON keys, so changing one breaks the match with the data. A static
  // member can reach the private fields.
  template <class M>
  static void Describe(M& m) {
    m.Field("id", &ClanMember::id_);
    m.Field("nick", &ClanMember::nick_);
    m.Field("elo", &ClanMember::elo_);
    m.Field("level", &ClanMember::level_);
  }

 private:
  std::string id_;
  std::string nick_;
  int32_t elo_ = 0;
  int32_t level_ = 0;
};

// A reply that names a clan's members or visuals replaces them whole, so an expelled member
// does not stay behind.
struct ClanDynamicModel {
  std::string id, name, description, leaderId;
  // Held by shared pointer because IClanMember is abstract. Entries may be null, and readers here
  // test for that.
  core::OrderedDictionary<std::string, std::shared_ptr<IClanMember>> members;
  core::OrderedDictionary<std::string, std::string> visuals;
  int32_t score = 0, maxMembers = 0;
  std::string countryCode;
  // Read as its own number, so it need not equal members.size().
  int32_t membersCount = 0;

  template <class M>
  static void Describe(M& m) {
    using T = ClanDynamicModel;
    m.Field("id", &T::id);
    m.Field("name", &T::name);
    m.Field("description", &T::description);
    m.Field("leaderId", &T::leaderId);
    m.Field("members", &T::members).Replace();
    m.Field("visuals", &T::visuals).Replace();
    m.Field("score", &T::score);
    m.Field("maxMembers", &T::maxMembers);
    m.Field("countryCode", &T::countryCode);
    m.Field("membersCount", &T::membersCount);
  }
};

class IClan : public core::IModel {
 public:
  virtual ClanDynamicModel* Data() const = 0;
  virtual std::string Name() const = 0;
  virtual std::string Description() const = 0;
  virtual IClanMember* Leader() const = 0;
  virtual std::string LeaderId() const = 0;
  virtual int32_t Score() const = 0;
  virtual int32_t MaxMembers() const = 0;
  virtual std::string CountryCode() const = 0;
  virtual int32_t MembersCount() const = 0;
  virtual std::vector<IClanMember*> Members() const = 0;
  virtual std::vector<std::string> VisualElements() const = 0;
  // Nothing when the clan has no such element.
  virtual std::optional<std::string> GetVisualValue(const std::string& visualElement) const = 0;
  virtual void AssociateWith(ClanDynamicModel* record) = 0;
};

class Clan final : public IClan {
 public:
  // The reference points into the record, so copy the id if it must outlive the record. The other
  // text getters return copies.
  const std::string& Id() const override;
  void Id(std::string id) override;
  ClanDynamicModel* Data() const override { return data_; }
  std::string Name() const override { return data_ ? data_->name : std::string(); }
  // Writes straight into the record, so other holders of that record see the change. IClan has no
  // such setter; callers need a Clan.
  void Name(std::string value) {
    if (data_) data_->name = std::move(value);
  }
  std::string Description() const override { return data_ ? data_->description : std::string(); }
  void Description(std::string value) {
    if (data_) data_->description = std::move(value);
  }
  // Null when there is no record or the leader is not among the listed members.
  IClanMember* Leader() const override;
  std::string LeaderId() const override { return data_ ? data_->leaderId : std::string(); }
  int32_t Score() const override { return data_ ? data_->score : 0; }
  int32_t MaxMembers() const override { return data_ ? data_->maxMembers : 0; }
  std::string CountryCode() const override { return data_ ? data_->countryCode : std::string(); }
  int32_t MembersCount() const override { return data_ ? data_->membersCount : 0; }
  std::vector<IClanMember*> Members() const override;
  std::vector<std::string> VisualElements() const override;
  std::optional<std::string> GetVisualValue(const std::string& visualElement) const override;
  // Only swaps the pointer, so those who hold this clan see the new record without fetching the
  // clan again. Null detaches it.
  void AssociateWith(ClanDynamicModel* record) override { data_ = record; }

 private:
  // Not owned: whoever holds the record must keep it alive while it is attached here.
  ClanDynamicModel* data_ = nullptr;
};

// What a dynamic model offers when it carries clans.
class IClansContainer {
 public:
  virtual ~IClansContainer() = default;
  virtual core::OrderedDictionary<std::string, std::shared_ptr<ClanDynamicModel>>& clans() = 0;
  // The ids to pass to GetClan, not the records themselves.
  virtual std::vector<std::string> Clans() const = 0;
  virtual ClanDynamicModel* GetClan(const std::string& id) const = 0;
};

}  // namespace zentaro::frameworks::clans
