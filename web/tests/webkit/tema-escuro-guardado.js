// Run at document start (janela.py --antes): the dark theme a user chose in an earlier run.
localStorage.setItem('tema', 'escuro');
