itens = { $n ->
    [0] nenhum
    [one] um item
    [few] { $n } itens (few)
   *[other] { $n } itens
}
bloco =
    primeira
      segunda

    { "\u00e9\U01F600\"" } { 1.50 } { NUMBER($n, minimumFractionDigits: 2) }
texto = { $x ->
    [masc] m
   *[fem] f
}
