a = { b }
b = { a } { c.x }
c = { c }
    .x = { c.x }
quebrada = { $x
  continua
ok = fim
