/*
 * Offers the nine viral kinds as shared constants, each accessor fetching its member by position.
 */
#pragma once

#include <array>

#include "connect/ClosedEnum.h"

namespace pelloria {

// The kind of a viral request or response.
class ViralType : public ClosedEnum<ViralType> {
 public:
  static const ViralType& Invite() { return at(0); }
  static const ViralType& Gift() { return at(1); }
  static const ViralType& AskGift() { return at(2); }
  static const ViralType& Post() { return at(3); }
  static const ViralType& Message() { return at(4); }
  static const ViralType& Request() { return at(5); }
  static const ViralType& Count() { return at(6); }
  static const ViralType& News() { return at(7); }
  static const ViralType& Ticker() { return at(8); }

  // The order matches the at() indexes above: Post is 3 in both. Inserting a name in the middle
  // shifts all those after it, so their accessors must move too.
  static constexpr std::array NAMES = {"Invite",  "Gift",  "AskGift", "Post",  "Message",
                                       "Request", "Count", "News",    "Ticker"};

 protected:
  explicit ViralType(const char* name) : ClosedEnum(name) {}

 private:
  // The constructor is protected, so the base needs friendship to create the members.
  friend class ClosedEnum<ViralType>;
};

}  // namespace pelloria
