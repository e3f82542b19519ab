#pragma once

// The caller codes customer loans registers its hand-back targets under (registration.cpp); its command is
// cmd::kCustomerLoans (app/commands.h).

// The customer picker writes the chosen (or newly created) customer's name into:
inline constexpr int kKhjhCustomerCaller = 10;         // TkhjhForm.Edit1
inline constexpr int kKhjhglListCustomerCaller = 11;   // TkhjhglForm.Edit1 (tab 借货列表)
inline constexpr int kKhjhglSumCustomerCaller = 13;    // TkhjhglForm.Edit2 (tab 按客户显示)
inline constexpr int kJhgjcxCustomerCaller = 12;      // TjhgjcxForm.Edit1 (借货高级查询)
