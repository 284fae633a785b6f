-marca = Ulvane Trasmov
    .genero = masc
-pc = { $caso ->
    [gen] do PC
   *[nom] o PC
}
titulo = Bem-vindo ao { -marca }
    .dica = { titulo } { -pc(caso: "gen") }
genero = { -marca.genero ->
    [masc] ele
   *[other] ela
}
