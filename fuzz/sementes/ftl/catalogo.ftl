# Textos do motor.

## Erros
erro-nao-existe = não encontrado: { $caminho }
marca-pc-antigo-n = PC antigo { $n }
