// Every member of a kind's fields, compared as one tuple and shown in
// brackets: for the tests and the fuzz target that read payloads back into
// fields. A member added to TContentFields goes here too.
#pragma once

#include "content/Content.h"

#include <string>
#include <tuple>
#include <type_traits>

inline auto FieldsTie(const TContentFields& f)
{
    return std::tie(f.Memo, f.SmsTel, f.SmsText, f.Phone, f.EMail, f.MeName, f.MeCompany, f.MePhone, f.MeEmail,
                    f.MeAddr, f.MeWebsite, f.MeMemo, f.ContactFormat, f.URL, f.URLStandard, f.Latitude, f.Longitude,
                    f.Altitude, f.WiFiSSID, f.WiFiPassword, f.WiFiNetType, f.WiFiHidden, f.EvSummary, f.EvStart, f.EvEnd,
                    f.EvLocation, f.EvDescription, f.PayName, f.PayIban, f.PayBic, f.PayAmount, f.PayPurpose,
                    f.PayReference, f.PayRemittance, f.PayInfo);
}

inline std::string ShowFields(const TContentFields& f)
{
    std::string shown;
    std::apply([&](const auto&... member) { ((shown += "[" + [&] {
                                                  if constexpr (!std::is_same_v<std::decay_t<decltype(member)>, std::string>)
                                                      return std::to_string(member);
                                                  else
                                                      return member;
                                              }() + "]"), ...); },
               FieldsTie(f));
    return shown;
}
