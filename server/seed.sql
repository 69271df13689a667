-- A small author and campaign, so that a fresh community database lists something.
insert into users (id, username) values ('quill', 'Quill') on conflict do nothing;
insert into campaigns (user_id, name, version, published, data, created_at) values
    ('quill', 'Two Cells', 1, true, 'H4sIAAAAAAACA9WSwW7DIAyG38XnHFapk6Lc-g69TTsQcIcnChUwZazi3WdD1PWQqdpxORB-x_7843CFGMI5wXSFlFXMsiED06oGuDjlkcPwrsix1sGFKFn2Azm6WMrI4WSVET2rRBrqABzu2JMLvSCXi2R0zeCQKFPw8ukTpqcBSlu_eK3Sx5_o7QY49mJ25Y2aXWup0WMsP9YynTGtuLHhxloZtSjnDosqdyYk9JuHccODoYi6Z4ISlHRz0u2FjxwT6z--XsVZpnmmfOeLp11wYzq75my34Yx_gLZcuaLaedEbntBj6vND6oqqbY4hW4y3C9LVv70g-4bb1_58A4fKbzYHAwAA', '2026-10-01T12:00:00Z')
on conflict do nothing;
